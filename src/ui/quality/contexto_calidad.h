#pragma once
// Lo que una página de la vista de calidad recibe de la vista: el registro y el documento que
// se muestran, la forma de cambiar el registro (por editar() de la vista, que descarta lo que
// no cambia nada), lo elegido en las pestañas y las acciones que comparten las páginas. Cada
// página es un widget que se arma de nuevo cuando la vista lo pide.

#include "core/quality/calidad.h"
#include "documents/archivo_generado.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace zarvo::budget {
struct Presupuesto;
}

namespace zarvo::ui {

// Lo elegido en las pestañas: sobrevive a cada reconstrucción de la página.
struct SeleccionCalidad
{
    QString protocolo;     // elegido por el usuario; vacío: ninguno
    QString procedimiento; // ídem
    bool protocoloElegido = false;
    bool procedimientoElegido = false;
    QString ncAbierta; // NC con el panel de evidencias abierto
};

class ContextoCalidad
{
public:
    virtual const quality::RegistroCalidad &registro() const = 0;
    virtual const budget::Presupuesto &documento() const = 0;
    // Cambia el registro con `f`; con `reconstruir` la página se vuelve a armar.
    virtual void editarRegistro(const std::function<void(quality::RegistroCalidad &)> &f,
                                bool reconstruir = false)
        = 0;
    // Vuelve a armar la página (cambió lo elegido).
    virtual void reconstruir() = 0;
    virtual SeleccionCalidad &seleccion() = 0;

    virtual QDateTime ahora() const = 0;
    // Nombre del perfil del usuario, o "Usuario".
    virtual QString autor() const = 0;
    // La vista: la ventana de los diálogos y los avisos.
    virtual QWidget *vista() = 0;
    virtual void aviso(const QString &texto) = 0;
    virtual void abrirPdf(const std::function<QByteArray(QString &nombre)> &construir) = 0;
    virtual void guardarWordDe(const std::function<QByteArray(QString &nombre)> &construir) = 0;

    // Fotos de evidencia de una no conformidad.
    virtual void agregarFotos(const QString &idNc, const QStringList &rutas) = 0;
    virtual void alternarEvidencias(const QString &idNc) = 0;
    virtual bool procesandoFotos() const = 0;
    // La etiqueta donde se dice el avance del proceso de fotos.
    virtual void mostrarAvanceFotosEn(QLabel *etiqueta) = 0;

protected:
    ~ContextoCalidad() = default;
};

// Botones "PDF"/"Vista previa PDF" y "Word" de un documento, al final de `fila`.
void botonesDocumento(ContextoCalidad &ctx, QHBoxLayout *fila, const QString &textoPdf,
                      std::function<documents::ArchivoGenerado()> pdf,
                      std::function<documents::ArchivoGenerado()> word);

} // namespace zarvo::ui

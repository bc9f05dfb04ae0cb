#pragma once
// Vista APU: las partidas del proyecto con su precio y si tienen análisis. Un clic en una
// fila abre el editor de análisis; "Biblioteca / Importar APU" agrega partidas modelo al
// final. Cada cambio se guarda en el almacén al momento y solo se anuncia cuando el almacén
// lo confirma; si falla, el cambio queda pendiente (se reintenta con el siguiente y al salir).
// Los anchos de columna se recuerdan en "quelt_anchos_apu".

#include "core/budget/presupuesto.h"
#include "ui/frame/vista_documento.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace zarvo::comun {
class AlmacenAjustes;
}
namespace zarvo::store {
class AlmacenProyectos;
} // namespace zarvo::store

namespace zarvo::ui {

class ColumnasAjustables;
struct PartidaInsertada;
struct ResultadoEditorApu;

class VistaApu : public VistaDocumento
{
    Q_OBJECT
public:
    explicit VistaApu(QWidget *parent = nullptr, store::AlmacenProyectos *proyectos = nullptr,
                      comun::AlmacenAjustes *ajustes = nullptr);

    QString idVista() const override { return QStringLiteral("apu"); }

    QTableWidget *tabla() const { return m_tabla; }
    ColumnasAjustables *columnas() const { return m_columnas; }
    // Índices en `lineas` de las partidas mostradas, en orden.
    const QList<qsizetype> &mostradas() const { return m_mostradas; }

    // Abre el editor de análisis de la partida mostrada en esa fila.
    void abrirEditor(int fila);
    // Lo que hacen el editor al grabar y la biblioteca al insertar.
    void grabarAnalisis(const QString &idLinea, const ResultadoEditorApu &r,
                        std::function<void(bool guardado)> alTerminar = {});
    void insertarPartida(const PartidaInsertada &p);
    void abrirBiblioteca();

signals:
    void avisoMostrado(const QString &texto);

protected:
    void mostrar(const budget::Presupuesto &doc) override;

private:
    void llenarTabla();
    void aviso(const QString &texto);
    void guardarYAvisar(const QString &exito, std::function<void(bool)> alTerminar = {});

    comun::AlmacenAjustes *m_ajustes;
    QLabel *m_nombre;
    QLabel *m_resumen;
    QLineEdit *m_busqueda;
    QTableWidget *m_tabla;
    ColumnasAjustables *m_columnas;
    QList<qsizetype> m_mostradas;
};

} // namespace zarvo::ui

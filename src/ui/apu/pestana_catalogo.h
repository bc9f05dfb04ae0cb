#pragma once
// Pestaña "Catálogo maestro" de la vista Recursos: busca, corrige y amplía el catálogo de
// recursos y administra sus familias. Todo cambio se escribe en el almacén de ajustes al
// momento y la pestaña vuelve a leer listas y conteos (contador de cambios).
//
// Las filas incorporadas se identifican por su posición en el catálogo: nombre y unidad
// plegados se repiten ("Frague blanco" / "Fragüe blanco"), así que editar u ocultar una fila
// nunca alcanza a otra.

#include "core/apu/catalogos.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace zarvo::ui {

class CampoNumero;
class FormularioRecurso;

class PestanaCatalogo : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColEditar = 4;
    static constexpr int kColQuitar = 5;

    // `almacen` nulo usa el almacén del usuario.
    explicit PestanaCatalogo(comun::AlmacenAjustes *almacen = nullptr, QWidget *parent = nullptr);

    bool manoObra() const { return m_manoObra; }
    void setManoObra(bool manoObra);
    const apu::ResultadoRecursos &resultado() const { return m_resultado; }
    QTableWidget *tabla() const { return m_tabla; }
    apu::Catalogos &catalogos() { return m_catalogos; }

    // Acciones de una fila mostrada (índice en resultado().items).
    void editarFila(int fila);
    void guardarEdicion();
    void cancelarEdicion();
    void quitarFila(int fila);
    void deshacerOcultar();
    void abrirFamilias();
    // Vuelve a leer el catálogo (tras cualquier operación).
    void refrescar();

signals:
    // El catálogo cambió: la vista actualiza el conteo de su pestaña.
    void catalogoCambiado();
    // Aviso breve para la vista (toast).
    void aviso(const QString &texto);

private:
    QWidget *crearBarra();
    void llenarTabla();
    void llenarFamilias();
    void crearFamilia();
    void agregarNuevo();
    QString claveFila(const apu::RecursoCatalogo &r) const;
    void mostrarAvisoOculto(const apu::RecursoCatalogo &r);

    apu::Catalogos m_catalogos;
    bool m_manoObra = false;
    apu::ResultadoRecursos m_resultado;
    QStringList m_familias;
    QString m_editando; // clave de la fila en edición

    QPushButton *m_claseMateriales = nullptr;
    QPushButton *m_claseManoObra = nullptr;
    QLineEdit *m_busqueda = nullptr;
    QLabel *m_cuenta = nullptr;
    QComboBox *m_filtroFamilia = nullptr;
    QLineEdit *m_nuevaFamilia = nullptr;
    QPushButton *m_crearFamilia = nullptr;
    QPushButton *m_mostrarOcultos = nullptr;
    QTableWidget *m_tabla = nullptr;
    FormularioRecurso *m_formulario = nullptr;
    // Campos de la fila en edición.
    QLineEdit *m_edNombre = nullptr;
    QLineEdit *m_edFamilia = nullptr;
    QLineEdit *m_edUnidad = nullptr;
    CampoNumero *m_edPrecio = nullptr;
    // Aviso con "Deshacer" tras ocultar una fila incorporada.
    QFrame *m_avisoOculto = nullptr;
    QLabel *m_textoOculto = nullptr;
    QTimer *m_tiempoOculto = nullptr;
    apu::RecursoCatalogo m_ultimoOculto;
};

} // namespace zarvo::ui

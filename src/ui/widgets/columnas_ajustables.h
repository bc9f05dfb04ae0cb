#pragma once
// Columnas de tabla que el usuario ensancha o angosta arrastrando el borde derecho de su
// encabezado. Los anchos se guardan como un objeto JSON bajo la clave que da quien la usa,
// pero solo después del primer arrastre: sin arrastre no se escribe nada y los anchos por
// defecto pueden cambiar en otra versión sin quedar pisados por una copia guardada.
//
// Uso:
//     auto *cols = columnasAjustables(u"quelt_anchos_apu"_s,
//                                     {{u"desc"_s, 260}, {u"unidad"_s, 60}}, 44, tabla);
//     cols->aplicarA(tabla, {u"desc"_s, u"unidad"_s});

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

class QTableView;

namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

inline constexpr int kAnchoMinimoColumna = 44;
// Zona de arrastre en el borde derecho de cada celda del encabezado.
inline constexpr int kAnchoAsa = 16;

class ColumnasAjustables : public QObject
{
    Q_OBJECT
public:
    // `almacen` nulo usa el almacén del usuario.
    ColumnasAjustables(const QString &clave, const QList<QPair<QString, int>> &porDefecto,
                       int minimo = kAnchoMinimoColumna, QObject *parent = nullptr,
                       comun::AlmacenAjustes *almacen = nullptr);

    const QHash<QString, int> &anchos() const { return m_anchos; }
    int ancho(const QString &columna) const { return m_anchos.value(columna); }
    int minimo() const { return m_minimo; }
    bool persistiendo() const { return m_persistir; }
    // Suma de los anchos de esas columnas.
    int anchoTotal(const QStringList &columnas) const;

    // Fija un ancho (nunca bajo el mínimo) y lo guarda si ya hubo un arrastre.
    void setAncho(const QString &columna, int ancho);

    // Arrastre: al empezar se activa el guardado y toda la aplicación muestra el cursor de
    // redimensionar; cada movimiento fija el ancho inicial más lo recorrido.
    void iniciarArrastre(const QString &columna, int x);
    void moverArrastre(int x);
    void terminarArrastre();
    bool arrastrando() const { return !m_columnaArrastre.isEmpty(); }

    // Enlaza la tabla: cada sección del encabezado toma el ancho de su columna (en el orden
    // de `columnas`), la tabla mide la suma y el arrastre de las asas cambia los anchos.
    void aplicarA(QTableView *tabla, const QStringList &columnas);

signals:
    void anchosCambiados();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void guardar();
    void refrescarTablas();
    int columnaEnAsa(int tabla, int x) const;

    struct Enlace
    {
        QPointer<QTableView> tabla;
        QStringList columnas;
    };

    QString m_clave;
    int m_minimo;
    comun::AlmacenAjustes *m_almacen;
    QHash<QString, int> m_anchos;
    bool m_persistir = false;
    QList<Enlace> m_tablas;

    QString m_columnaArrastre;
    int m_xInicio = 0;
    int m_anchoInicio = 0;
};

// Atajo con el nombre de la pieza: lee los anchos guardados bajo `clave`.
ColumnasAjustables *columnasAjustables(const QString &clave,
                                       const QList<QPair<QString, int>> &porDefecto,
                                       int minimo = kAnchoMinimoColumna, QObject *parent = nullptr,
                                       comun::AlmacenAjustes *almacen = nullptr);

} // namespace zarvo::ui

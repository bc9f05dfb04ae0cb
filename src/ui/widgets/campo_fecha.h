#pragma once
// Campo de fecha que puede quedar vacío (QDateEdit siempre tiene una fecha). Muestra la fecha
// como "dd-mm-aaaa"; acepta al escribir dd-mm-aaaa, dd/mm/aaaa, dd.mm.aaaa, años de dos cifras
// y aaaa-mm-dd; el botón del calendario (o Alt+↓) abre un calendario con "Hoy" y "Borrar".
// El valor es el texto "yyyy-MM-dd" o el texto vacío. Escape mientras se edita devuelve el
// texto al valor guardado; una fecha imposible no se acepta y queda marcada hasta corregirla.

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace zarvo::ui {

class CampoFecha : public QWidget
{
    Q_OBJECT
public:
    explicit CampoFecha(QWidget *parent = nullptr);

    // "yyyy-MM-dd" o vacío.
    QString texto() const;
    QDate fecha() const { return m_fecha; }
    // Fija el valor sin emitir fechaCambiada. Un texto que no es fecha deja el campo vacío.
    void setTexto(const QString &iso);
    void setFecha(const QDate &fecha);

    void setSoloLectura(bool soloLectura);
    bool soloLectura() const { return m_soloLectura; }
    void setPlaceholder(const QString &texto);

    // El texto que el usuario está escribiendo no es una fecha (no se aceptó).
    bool textoInvalido() const { return m_invalido; }

    // Interpreta lo que se escribe: fecha válida, o inválida si el texto no es una fecha.
    // El texto vacío da una QDate nula válida para "sin fecha" (ver `vacio`).
    static QDate interpretar(const QString &texto, bool *vacio = nullptr);

    QLineEdit *editor() const { return m_editor; }
    void abrirCalendario();

signals:
    // Solo cuando el valor cambia por el usuario: al confirmar lo escrito (Enter, salir del
    // campo), al elegir en el calendario o al borrar. Lleva el texto "yyyy-MM-dd" o vacío.
    void fechaCambiada(const QString &iso);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void confirmarTexto();
    void restaurar();
    void mostrar();
    void aplicar(const QDate &fecha);
    void marcarInvalido(bool invalido);

    QLineEdit *m_editor = nullptr;
    QToolButton *m_boton = nullptr;
    QWidget *m_popup = nullptr;
    QCalendarWidget *m_calendario = nullptr;
    QDate m_fecha;
    bool m_soloLectura = false;
    bool m_invalido = false;
};

} // namespace zarvo::ui

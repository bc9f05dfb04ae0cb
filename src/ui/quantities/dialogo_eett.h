#pragma once
// Cuerpo del diálogo "Especificaciones técnicas (EETT)": la partida arriba y los cuatro
// textos, cada uno con su etiqueta y su ayuda. Edita una copia: solo "Grabar" entrega el
// registro (con los textos en blanco incluidos).

#include "core/quantities/eett.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace zarvo::ui {

class DialogoModal;

class DialogoEett : public QWidget
{
    Q_OBJECT
public:
    DialogoEett(const QString &etiquetaPartida,
                const std::optional<quantities::EspecificacionTecnica> &eett,
                QWidget *parent = nullptr);

    quantities::EspecificacionTecnica resultado() const;
    QPlainTextEdit *campo(quantities::CampoEett c) const;
    // Muestra el motivo por el que no se pudo grabar (el diálogo sigue abierto).
    void mostrarError(const QString &texto);

    // Abre el diálogo modal (ancho 720, "Grabar"). `alGrabar` recibe el registro y la
    // función que lo cierra: quien graba decide cuándo (p. ej. tras confirmar el guardado).
    static DialogoModal *
    abrir(QWidget *sobre, const QString &etiquetaPartida,
          const std::optional<quantities::EspecificacionTecnica> &eett,
          std::function<void(const quantities::EspecificacionTecnica &, DialogoModal *)> alGrabar);

private:
    quantities::EspecificacionTecnica m_base;
    QList<QPlainTextEdit *> m_campos;
    QLabel *m_error;
};

} // namespace zarvo::ui

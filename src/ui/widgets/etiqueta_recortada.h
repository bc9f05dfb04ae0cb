#pragma once
// Etiqueta de una línea que, cuando no cabe, corta el texto con "…" y muestra el texto
// completo en la ayuda. Nunca pide más ancho del que le dan: un texto largo (un nombre,
// una cifra grande) no ensancha el panel que la contiene.

#include <QLabel>

namespace zarvo::ui {

class EtiquetaRecortada : public QLabel
{
    Q_OBJECT
public:
    explicit EtiquetaRecortada(const QString &texto = {}, QWidget *parent = nullptr);

    void setTexto(const QString &texto);
    QString texto() const { return m_texto; }
    // Verdadero si lo que se ve no es el texto completo.
    bool recortada() const { return text() != m_texto; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void recortar();

    QString m_texto;
};

} // namespace zarvo::ui

/*
 * Builds a card that shows whether a shared folder is set and lets the user choose, change or
 * remove it. A stack holds one panel for each state, and the buttons never switch it themselves:
 * they change the setting through the service and then call refrescar(), which reads the folder
 * again and updates the page, the path and the hint. Below the stack go three fixed steps, whose
 * arrows disappear in narrow windows. The service is used by pointer and must outlive the card.
 */
#include "ui/collab/tarjeta_colaboracion.h"

#include "documents/manual_colaboracion.h"
#include "ui/collab/servicio_nube.h"
#include "ui/documents/visor_pdf.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"

#include <QDate>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {
QLabel *textoPlano(const QString &t, const QString &clase = {})
{
    auto *l = new QLabel(t);
    // With automatic detection, a path that contains tags could be shown as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

QLabel *iconoEn(const QString &nombre, const QColor &color, int lado)
{
    auto *l = new QLabel;
    l->setPixmap(pixmapIcono(nombre, color, lado, 2.0));
    return l;
}
} // namespace

TarjetaColaboracion::TarjetaColaboracion(ServicioNube *servicio, QWidget *parent)
    : QFrame(parent)
    , m_servicio(servicio)
{
    setProperty("clase", u"tarjeta"_s);
    // The palette is read once, while building: the pixmaps and style sheets below keep the
    // resulting colours, and refrescar() does not recompute them.
    const ColoresTema &c = coloresActuales();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(18, 14, 18, 16);
    v->setSpacing(10);
    auto *cabeza = new QHBoxLayout;
    cabeza->addWidget(iconoEn(u"usuarios"_s, c.acento, 20));
    auto *titulo = textoPlano(u"Colaboración en equipo"_s);
    // Bold 15 px copy of the label's font, reused below for the heading of the panel without a
    // folder.
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPixelSize(15);
    titulo->setFont(ft);
    cabeza->addWidget(titulo, 1);
    auto *manual = new QPushButton(icono(u"archivo-texto"_s, c.texto), u"Manual de uso (PDF)"_s);
    manual->setObjectName(u"manualColaboracion"_s);
    connect(manual, &QPushButton::clicked, this, [this] {
        // Generated on each click, so the manual carries the date of that day.
        const auto archivo
            = documents::manualColaboracion(QDate::currentDate().toString(u"dd-MM-yyyy"_s));
        VisorPdf::abrir(window(), archivo.bytes, archivo.nombre);
    });
    cabeza->addWidget(manual);
    v->addLayout(cabeza);

    m_estado = new QStackedWidget;
    // Sin carpeta: panel punteado con la invitación.
    auto *sin = new QFrame;
    sin->setObjectName(u"panelSinCarpeta"_s);
    // The rule is tied to the object name because style sheets reach child widgets: a bare border
    // would also be drawn around the labels inside.
    sin->setStyleSheet(u"#panelSinCarpeta { border: 1.5px dashed %1; border-radius: 10px; }"_s.arg(
        c.linea.name()));
    auto *sh = new QHBoxLayout(sin);
    sh->addWidget(iconoEn(u"nube-subir"_s, c.acento, 28), 0, Qt::AlignTop);
    auto *sv = new QVBoxLayout;
    auto *st = textoPlano(u"Conecta una carpeta compartida"_s);
    st->setFont(ft);
    sv->addWidget(st);
    auto *sd = new QLabel(
        u"Elige una carpeta de <b>Google Drive</b> u <b>OneDrive</b> que compartas con tu "
        "equipo. Trabajarán el mismo proyecto en línea, sin servidores ni base de "
        "datos. Hoy trabajas en <b>modo local</b> (solo este PC)."_s);
    sd->setWordWrap(true);
    sv->addWidget(sd);
    auto *elegir
        = new QPushButton(icono(u"carpeta"_s, c.sobreAcento), u"Elegir carpeta compartida"_s);
    elegir->setProperty("clase", u"primario"_s);
    connect(elegir, &QPushButton::clicked, this, [this] {
        // The result can be ignored: refrescar() reads the setting again, which is right both
        // after a choice and after a cancel.
        elegirCarpeta(window(), *m_servicio);
        refrescar();
    });
    sv->addWidget(elegir, 0, Qt::AlignLeft);
    sh->addLayout(sv, 1);
    // Becomes page 0 of the stack; conectada() and refrescar() rely on this panel being added
    // first.
    m_estado->addWidget(sin);
    // Con carpeta: panel verde con la ruta.
    auto *con = new QFrame;
    con->setObjectName(u"panelConCarpeta"_s);
    con->setStyleSheet(
        u"#panelConCarpeta { border: 1px solid #2E8B57; border-radius: 10px; background: rgba(46,139,87,0.10); }"_s);
    auto *ch = new QHBoxLayout(con);
    ch->addWidget(iconoEn(u"carpeta"_s, QColor(u"#2E8B57"_s), 28), 0, Qt::AlignTop);
    auto *cv = new QVBoxLayout;
    auto *conectada = new QLabel(u"<span style=\"color:#2E8B57\">●</span> Carpeta conectada"_s);
    cv->addWidget(conectada);
    m_ruta = textoPlano(QString());
    // textoPlano() turns wrapping on, but this path stays on one line, shortened by refrescar().
    m_ruta->setWordWrap(false);
    m_ruta->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    cv->addWidget(m_ruta);
    m_pista = new QLabel;
    m_pista->setWordWrap(true);
    cv->addWidget(m_pista);
    ch->addLayout(cv, 1);
    auto *cambiar = new QPushButton(icono(u"carpeta"_s, c.texto), u"Cambiar"_s);
    connect(cambiar, &QPushButton::clicked, this, [this] {
        elegirCarpeta(window(), *m_servicio);
        refrescar();
    });
    auto *quitar = new QPushButton(u"× Quitar"_s);
    connect(quitar, &QPushButton::clicked, this, [this] {
        // Removing the folder means storing an empty path; refrescar() goes back to page 0 when it
        // reads one.
        m_servicio->fijarCarpeta(QString());
        refrescar();
    });
    ch->addWidget(cambiar, 0, Qt::AlignTop);
    ch->addWidget(quitar, 0, Qt::AlignTop);
    m_estado->addWidget(con);
    v->addWidget(m_estado);

    // Tres pasos con flechas entre ellos.
    auto *pasos = new QHBoxLayout;
    const struct
    {
        const char16_t *icono, *titulo, *linea;
    } kPasos[] = {
        {u"carpeta", u"Elige la carpeta", u"Drive u OneDrive, la misma para todo el equipo."},
        {u"compartir", u"Comparte el proyecto",
         u"En «Responsabilidades» obtienes un código ZARVO."},
        {u"refrescar", u"El equipo se une", u"Pegan el código y sincroniza cada 6 s."},
    };
    for (int i = 0; i < 3; ++i) {
        // Arrows go before the second and third steps only, so three steps give two arrows, kept
        // in m_flechas for resizeEvent().
        if (i > 0) {
            auto *flecha = iconoEn(u"chevron-derecha"_s, c.textoSuave, 18);
            m_flechas.append(flecha);
            pasos->addWidget(flecha);
        }
        auto *paso = new QFrame;
        auto *ph = new QHBoxLayout(paso);
        ph->setContentsMargins(0, 0, 0, 0);
        auto *num = new QLabel(QString::number(i + 1));
        num->setAlignment(Qt::AlignCenter);
        // A 22 px square with a radius of 11 px is drawn as a circle.
        num->setFixedSize(22, 22);
        num->setStyleSheet(
            u"background: %1; color: %2; border-radius: 11px; font-weight: bold;"_s.arg(
                c.acento.name(), c.sobreAcento.name()));
        ph->addWidget(num, 0, Qt::AlignTop);
        ph->addWidget(iconoEn(QStringView(kPasos[i].icono).toString(), c.acento, 18), 0,
                      Qt::AlignTop);
        auto *pv = new QVBoxLayout;
        auto *pt = textoPlano(QStringView(kPasos[i].titulo).toString());
        QFont fb = pt->font();
        fb.setBold(true);
        pt->setFont(fb);
        pv->addWidget(pt);
        pv->addWidget(textoPlano(QStringView(kPasos[i].linea).toString(), u"suave"_s));
        ph->addLayout(pv, 1);
        // Equal stretch shares the width among the steps, while the arrows keep their own size.
        pasos->addWidget(paso, 1);
    }
    v->addLayout(pasos);
    // Must come last: it writes to m_estado, m_ruta and m_pista, which do not exist earlier.
    refrescar();
}

// Answers from the visible page, not from the setting, so it is as recent as the last refrescar().
bool TarjetaColaboracion::conectada() const
{
    return m_estado->currentIndex() == 1;
}

// The tooltip keeps the full path; the label may hold a shortened one.
QString TarjetaColaboracion::textoRuta() const
{
    return m_ruta->toolTip();
}

void TarjetaColaboracion::refrescar()
{
    const QString carpeta = m_servicio->carpeta();
    m_estado->setCurrentIndex(carpeta.isEmpty() ? 0 : 1);
    m_ruta->setToolTip(carpeta);
    // A path wider than 420 px loses its middle, so its start and its final folder stay in sight.
    m_ruta->setText(m_ruta->fontMetrics().elidedText(carpeta, Qt::ElideMiddle, 420));
    // This label takes markup, so the folder name is escaped: a name with < or & would otherwise
    // be read as HTML. For /home/obra/Drive the hint shows Drive/zarvo/.
    m_pista->setText(u"Los proyectos compartidos se guardan en <b>%1/zarvo/</b>. Tu equipo debe "
                     "elegir esta misma carpeta."_s.arg(QDir(carpeta).dirName().toHtmlEscaped()));
}

void TarjetaColaboracion::resizeEvent(QResizeEvent *e)
{
    QFrame::resizeEvent(e);
    // The width tested is that of the whole window, not of the card: at 719 px the arrows hide, at
    // 720 they show.
    for (QLabel *f : std::as_const(m_flechas))
        f->setVisible(window()->width() >= 720);
}

} // namespace zarvo::ui

/*
 * Builds the quality dashboard once, in the constructor: indicators and counts are computed from
 * the context's registry and turned into six coloured tiles, with a six-month trend chart of
 * non-conformities below. The page keeps no computed values and has no method to refresh them, so
 * showing new data takes a new page. After construction the stored context reference is used again
 * by the PDF button, which reads the document at click time. The context must therefore outlive
 * the page.
 */
#include "ui/quality/pagina_tablero.h"

#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/quality/contexto_calidad.h"
#include "ui/quality/controles_calidad.h"
#include "ui/quality/graficos_calidad.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace quality;

namespace {

// Fixed colours, unlike the warning colour, which is the accent of the current theme.
const QColor kOk(0x2E, 0x8B, 0x57);
const QColor kBad(0xC2, 0x41, 0x2F);

// Maps a traffic-light state to the colour of a tile's figure. With nullopt there is nothing to
// rate, so the figure takes the plain text colour; a value outside the three cases ends up with
// the same colour.
QColor colorSemaforo(std::optional<Semaforo> s)
{
    if (!s)
        return coloresActuales().texto;
    switch (*s) {
    case Semaforo::Ok:
        return kOk;
    case Semaforo::Warn:
        return coloresActuales().acento;
    case Semaforo::Bad:
        return kBad;
    }
    return coloresActuales().texto;
}

} // namespace

PaginaTablero::PaginaTablero(ContextoCalidad &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    // One timestamp serves both the indicators and the trend chart, so the two cannot fall on
    // different sides of midnight.
    const QDateTime t = m_ctx.ahora();
    const IndicadoresCalidad ind = indicadoresCalidad(m_ctx.registro(), t);
    const ConteosCalidad k = conteosCalidad(m_ctx.registro());
    // Counts control points with a filled-in record. The text is trimmed first, so a field holding
    // just spaces does not count as evidence.
    int conEvidencia = 0;
    for (const PuntoControl &p : m_ctx.registro().pcdc)
        if (!p.registro.trimmed().isEmpty())
            ++conEvidencia;

    Tarjeta tj = tarjeta(u"Tablero de indicadores de calidad"_s);
    auto *informe = boton(u"Informe PDF"_s, u"documento-check"_s);
    informe->setObjectName(u"informePdf"_s);
    connect(informe, &QPushButton::clicked, this, [this] {
        // The callback returns the PDF bytes and hands the file name back through n.
        m_ctx.abrirPdf([this](QString &n) {
            auto a
                = documents::pdfInformeCalidad(m_ctx.documento(), comun::fechaHoy(), m_ctx.ahora());
            n = a.nombre;
            return a.bytes;
        });
    });
    tj.botones->addWidget(informe);
    // An empty s means that the tile has no rating. The acceptance, NC, PCDC and objectives tiles
    // use it when their total is zero, so that an empty registry does not show a percentage in
    // red.
    struct Teja
    {
        QString titulo, valor, pie;
        std::optional<Semaforo> s;
    };
    const bool hayRiesgos = true;
    const QList<Teja> tejas{
        {u"Índice de aceptación"_s, u"%1%"_s.arg(ind.indiceAceptacion),
         u"%1/%2 protocolos aprobados"_s.arg(k.protAprobados).arg(k.protocolos),
         k.protocolos > 0 ? std::optional(semaforo(ind.indiceAceptacion, 90, 70)) : std::nullopt},
        {u"NC cerradas"_s, u"%1%"_s.arg(ind.ncCerradasPct),
         u"%1 abiertas · %2 d de antigüedad"_s.arg(ind.ncAbiertas).arg(ind.antiguedadNC),
         k.ncTotal > 0 ? std::optional(semaforo(ind.ncCerradasPct, 80, 50)) : std::nullopt},
        {u"Cumplimiento PCDC"_s, u"%1%"_s.arg(ind.cumplimientoPCDC),
         u"%1 controles con evidencia"_s.arg(conEvidencia),
         !m_ctx.registro().pcdc.isEmpty() ? std::optional(semaforo(ind.cumplimientoPCDC, 80, 50))
                                          : std::nullopt},
        {u"Riesgos altos/críticos"_s, QString::number(ind.riesgosCriticos),
         u"%1 riesgos abiertos"_s.arg(ind.riesgosAbiertos),
         hayRiesgos ? std::optional(semaforo(ind.riesgosCriticos, 0, 2, true)) : std::nullopt},
        {u"Avance del PAC"_s, u"%1%"_s.arg(ind.pacPct), u"secciones del plan completadas"_s,
         semaforo(ind.pacPct, 80, 50)},
        {u"Objetivos cumplidos"_s, u"%1/%2"_s.arg(ind.objetivosCumplidos).arg(ind.objetivosTotal),
         u"%1% de cumplimiento"_s.arg(ind.cumplimientoObjetivos),
         ind.objetivosTotal > 0 ? std::optional(semaforo(ind.cumplimientoObjetivos, 80, 50))
                                : std::nullopt},
    };
    auto *grilla = new QGridLayout;
    grilla->setSpacing(10);
    for (int i = 0; i < tejas.size(); ++i) {
        auto *marco = new QFrame;
        marco->setProperty("clase", u"tarjeta"_s);
        marco->setMinimumWidth(200);
        auto *tv = new QVBoxLayout(marco);
        tv->addWidget(etiquetaPlana(tejas[i].titulo, u"suave"_s));
        auto *valor = etiquetaPlana(tejas[i].valor);
        // The names carry the tile's position, indicador0 to indicador5, so reordering the list
        // above also moves them.
        valor->setObjectName(u"indicador"_s + QString::number(i));
        valor->setStyleSheet(u"font-size: 26px; font-weight: bold; color: %1;"_s.arg(
            colorSemaforo(tejas[i].s).name()));
        tv->addWidget(valor);
        auto *pie = etiquetaPlana(tejas[i].pie, u"suave"_s);
        pie->setObjectName(u"pieIndicador"_s + QString::number(i));
        tv->addWidget(pie);
        // Three tiles per row: tile 4 goes to row 1, column 1.
        grilla->addWidget(marco, i / 3, i % 3);
    }
    tj.cuerpo->addLayout(grilla);
    v->addWidget(tj.marco);

    Tarjeta tn = tarjeta(u"Tendencia de no conformidades · últimos 6 meses"_s);
    tn.cuerpo->addWidget(new GraficoTendenciaNc(tendenciaNC(m_ctx.registro(), t, 6)));
    v->addWidget(tn.marco);
}

} // namespace zarvo::ui

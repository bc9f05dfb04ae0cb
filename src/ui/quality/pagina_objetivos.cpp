#include "ui/quality/pagina_objetivos.h"

#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "core/quality/edicion_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/quality/contexto_calidad.h"
#include "ui/quality/controles_calidad.h"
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

PaginaObjetivos::PaginaObjetivos(ContextoCalidad &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    auto *pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(0, 0, 0, 0);
    Tarjeta tj = tarjeta(u"Objetivos de calidad"_s);
    auto *nuevo = boton(u"Nuevo objetivo"_s, u"mas"_s, true);
    nuevo->setObjectName(u"nuevoObjetivo"_s);
    connect(nuevo, &QPushButton::clicked, this, [this] {
        m_ctx.editarRegistro([](RegistroCalidad &r) { r.objetivos.append(nuevoObjetivo()); }, true);
    });
    tj.botones->addWidget(nuevo);
    botonesDocumento(
        m_ctx, tj.botones, u"Vista previa PDF"_s,
        [this] { return documents::pdfObjetivos(m_ctx.documento(), comun::fechaHoy()); },
        [this] { return documents::wordObjetivos(m_ctx.documento(), comun::fechaHoy()); });
    if (m_ctx.registro().objetivos.isEmpty()) {
        tj.cuerpo->addWidget(
            vacio(u"Define objetivos medibles (meta vs valor actual) con “Nuevo objetivo”."_s));
        pagina->addWidget(tj.marco);
        return;
    }
    TablaWidgets t = tablaWidgets({u"Objetivo"_s, u"Indicador"_s, u"Meta"_s, u"Actual"_s, u"Unid"_s,
                                   u"Cumpl."_s, u"Responsable"_s, u"Estado"_s, QString()},
                                  {0, 160, 78, 78, 62, 86, 130, 118, 28}, 1000);
    for (const ObjetivoCalidad &o : m_ctx.registro().objetivos) {
        const QString id = o.id;
        auto *cumpl = new QLabel;
        cumpl->setObjectName(u"cumplimiento_"_s + id);
        // El cumplimiento se recalcula al escribir meta o actual, sin rehacer la fila.
        auto pintar = [cumpl](const ObjetivoCalidad &x) {
            const int c = cumplimientoObjetivo(x);
            const QColor color = c >= 100  ? QColor(0x2E, 0x8B, 0x57)
                                 : c >= 60 ? coloresActuales().acento
                                           : QColor(0xC2, 0x41, 0x2F);
            cumpl->setText(u"%1%"_s.arg(c));
            cumpl->setStyleSheet(u"font-weight: 600; color: %1;"_s.arg(color.name()));
        };
        pintar(o);
        auto cambiar = [this, id, pintar](auto f) {
            m_ctx.editarRegistro([&](RegistroCalidad &reg) {
                for (ObjetivoCalidad &x : reg.objetivos)
                    if (x.id == id)
                        f(x);
            });
            for (const ObjetivoCalidad &x : m_ctx.registro().objetivos)
                if (x.id == id)
                    pintar(x);
        };
        t.agregarFila({
            campoTexto(o.objetivo, u"Objetivo de calidad"_s,
                       [cambiar](const QString &s) {
                           cambiar([&](ObjetivoCalidad &x) { x.objetivo = s; });
                       }),
            campoTexto(
                o.indicador, u"Indicador"_s,
                [cambiar](const QString &s) {
                    cambiar([&](ObjetivoCalidad &x) { x.indicador = s; });
                },
                160),
            campoNumero(
                o.meta, [cambiar](double d) { cambiar([&](ObjetivoCalidad &x) { x.meta = d; }); },
                78),
            campoNumero(
                o.actual,
                [cambiar](double d) { cambiar([&](ObjetivoCalidad &x) { x.actual = d; }); }, 78),
            campoTexto(
                o.unidad, {},
                [cambiar](const QString &s) { cambiar([&](ObjetivoCalidad &x) { x.unidad = s; }); },
                62),
            cumpl,
            campoTexto(
                o.responsable, {},
                [cambiar](const QString &s) {
                    cambiar([&](ObjetivoCalidad &x) { x.responsable = s; });
                },
                130),
            selector(
                {etiqueta(EstadoObjetivo::EnCurso), etiqueta(EstadoObjetivo::Cumplido),
                 etiqueta(EstadoObjetivo::NoCumplido)},
                int(o.estado),
                [cambiar](int i) {
                    cambiar([&](ObjetivoCalidad &x) { x.estado = EstadoObjetivo(i); });
                },
                118),
            botonBorrar([this, id] {
                m_ctx.editarRegistro([&](RegistroCalidad &reg) { reg = quitarObjetivo(reg, id); },
                                     true);
            }),
        });
    }
    tj.cuerpo->addWidget(desplazableLateral(t.widget));
    pagina->addWidget(tj.marco);
}

} // namespace zarvo::ui

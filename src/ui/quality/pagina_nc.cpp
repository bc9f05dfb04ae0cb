#include "ui/quality/pagina_nc.h"

#include "core/budget/presupuesto.h"
#include "core/comun/fechas.h"
#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "core/quality/edicion_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/quality/contexto_calidad.h"
#include "ui/quality/controles_calidad.h"
#include "ui/quality/panel_evidencias.h"
#include "ui/theme/iconos.h"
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

PaginaNc::PaginaNc(ContextoCalidad &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    auto *pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(0, 0, 0, 0);
    Tarjeta tj = tarjeta(u"Registro de no conformidades"_s);
    auto *nueva = boton(u"Nueva NC"_s, u"mas"_s, true);
    nueva->setObjectName(u"nuevaNc"_s);
    connect(nueva, &QPushButton::clicked, this, [this] {
        const QDateTime t = m_ctx.ahora();
        m_ctx.editarRegistro(
            [&](RegistroCalidad &r) { r.noConformidades.append(nuevaNoConformidad(r, t)); }, true);
    });
    tj.botones->addWidget(nueva);
    botonesDocumento(
        m_ctx, tj.botones, u"Vista previa PDF"_s,
        [this] { return documents::pdfNoConformidades(m_ctx.documento(), comun::fechaHoy()); },
        [this] { return documents::wordNoConformidades(m_ctx.documento(), comun::fechaHoy()); });
    if (m_ctx.registro().noConformidades.isEmpty()) {
        tj.cuerpo->addWidget(etiquetaPlana(
            u"Sin no conformidades. Registra la primera con “Nueva NC”."_s, u"suave"_s));
        pagina->addWidget(tj.marco);
        return;
    }
    QList<NoConformidad> ordenadas = m_ctx.registro().noConformidades;
    std::stable_sort(
        ordenadas.begin(), ordenadas.end(),
        [](const NoConformidad &a, const NoConformidad &b) { return a.numero < b.numero; });
    TablaWidgets t = tablaWidgets({u"N°"_s, u"Fecha"_s, u"Partida"_s, u"Descripción"_s, u"Causa"_s,
                                   u"Acción correctiva"_s, u"Estado"_s, u"Evidencias"_s, QString()},
                                  {40, 120, 170, 0, 150, 170, 110, 90, 28}, 1120);
    const budget::Presupuesto &doc = m_ctx.documento();
    const ColoresTema &c = coloresActuales();
    for (const NoConformidad &nc : ordenadas) {
        const QString id = nc.id;
        auto cambiar = [this, id](auto f, bool rehacer = false) {
            m_ctx.editarRegistro(
                [&](RegistroCalidad &reg) {
                    for (NoConformidad &x : reg.noConformidades)
                        if (x.id == id)
                            f(x);
                },
                rehacer);
        };
        auto *fotos = new QToolButton;
        fotos->setObjectName(u"evidencias_"_s + id);
        fotos->setCheckable(true);
        fotos->setChecked(m_ctx.seleccion().ncAbierta == id);
        fotos->setIcon(icono(u"imagen"_s, c.texto));
        fotos->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        fotos->setText(nc.evidencias.isEmpty() ? QString() : QString::number(nc.evidencias.size()));
        fotos->setToolTip(u"Fotos de evidencia"_s);
        connect(fotos, &QToolButton::clicked, this, [this, id] { m_ctx.alternarEvidencias(id); });
        const QString hoy = comun::hoyISO(m_ctx.ahora());
        t.agregarFila({
            etiquetaPlana(u"N° %1"_s.arg(nc.numero), u"suave"_s),
            campoFecha(
                nc.fecha,
                [cambiar](const QString &s) { cambiar([&](NoConformidad &x) { x.fecha = s; }); },
                120),
            selectorPartida(
                doc, nc.partidaId, u"—"_s,
                [cambiar](std::optional<QString> pid) {
                    cambiar([&](NoConformidad &x) { x.partidaId = pid; });
                },
                170),
            campoTexto(nc.descripcion, u"Desviación detectada"_s,
                       [cambiar](const QString &s) {
                           cambiar([&](NoConformidad &x) { x.descripcion = s; });
                       }),
            campoTexto(
                nc.causa, u"Causa raíz"_s,
                [cambiar](const QString &s) { cambiar([&](NoConformidad &x) { x.causa = s; }); },
                150),
            campoTexto(
                nc.accion, u"Acción correctiva"_s,
                [cambiar](const QString &s) { cambiar([&](NoConformidad &x) { x.accion = s; }); },
                170),
            // Cerrar una NC deja la fecha de cierre de hoy; reabrirla la borra.
            selector(
                {etiqueta(EstadoNc::Abierta), etiqueta(EstadoNc::EnProceso),
                 etiqueta(EstadoNc::Cerrada)},
                int(nc.estado),
                [this, id, hoy](int i) {
                    m_ctx.editarRegistro([&](RegistroCalidad &reg) {
                        reg = cambiarEstadoNc(reg, id, EstadoNc(i), hoy);
                    });
                },
                110),
            fotos,
            botonBorrar([this, id] {
                if (m_ctx.seleccion().ncAbierta == id)
                    m_ctx.seleccion().ncAbierta.clear();
                m_ctx.editarRegistro(
                    [&](RegistroCalidad &reg) { reg = quitarNoConformidad(reg, id); }, true);
            }),
        });
        if (m_ctx.seleccion().ncAbierta == id) {
            ++t.filas;
            t.grilla->addWidget(new PanelEvidencias(m_ctx, nc), t.filas, 0, 1, 9);
        }
    }
    tj.cuerpo->addWidget(t.widget);
    pagina->addWidget(tj.marco);
}

} // namespace zarvo::ui

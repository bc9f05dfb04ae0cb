#include "ui/quality/pagina_pac.h"

#include "core/comun/fechas.h"
#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/quality/contexto_calidad.h"
#include "ui/quality/controles_calidad.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/pregunta.h"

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

// "05 mar 2026"; un texto que no es fecha se muestra tal cual, uno vacío como "—".
QString fechaCorta(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return u"—"_s;
    QDate d = comun::fechaDesdeTexto(texto.left(10));
    if (!d.isValid())
        d = QDate::fromString(texto.left(10), u"dd-MM-yyyy"_s);
    if (!d.isValid())
        return texto;
    return u"%1 %2 %3"_s.arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(comun::mesAbreviado(d.month()))
        .arg(d.year());
}

QLabel *insigniaEstado(EstadoPac e)
{
    auto *l = pildora(etiqueta(e), QColor(colorEstadoPac(e)), false);
    l->setToolTip(descripcionEstadoPac(e));
    return l;
}

} // namespace

PaginaPac::PaginaPac(ContextoCalidad &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    auto *pagina = new QVBoxLayout(this);
    pagina->setContentsMargins(0, 0, 0, 0);
    const PlanAseguramiento &pac = m_ctx.registro().pac;
    Tarjeta tj
        = tarjeta(u"Plan de Aseguramiento de la Calidad "_s,
                  u"· documento de entrega (distinto del PCDC, que es la matriz de control)"_s);
    botonesDocumento(
        m_ctx, tj.botones, u"PDF"_s,
        [this] { return documents::pdfPac(m_ctx.documento(), comun::fechaHoy()); },
        [this] { return documents::wordPac(m_ctx.documento(), comun::fechaHoy()); });

    // Franja de estado y flujo.
    auto *franja = new QHBoxLayout;
    franja->addWidget(etiquetaPlana(u"Versión "_s + pac.version));
    franja->addWidget(insigniaEstado(pac.estado));
    if (pac.estado == EstadoPac::Aprobado || pac.estado == EstadoPac::Obra) {
        auto *ap = etiquetaPlana(u"Aprobado por %1 · %2"_s.arg(
                                     pac.aprobadoPor.trimmed().isEmpty() ? u"—"_s : pac.aprobadoPor,
                                     fechaCorta(pac.fechaAprobacion)),
                                 u"suave"_s);
        ap->setObjectName(u"aprobadoPor"_s);
        franja->addWidget(ap);
    }
    franja->addStretch();
    auto agregarBoton = [&](const QString &texto, const QString &nombre, bool primario,
                            std::function<void()> accion) {
        auto *b = boton(texto, {}, primario);
        b->setObjectName(nombre);
        connect(b, &QPushButton::clicked, this, std::move(accion));
        franja->addWidget(b);
        return b;
    };
    if (pac.estado == EstadoPac::Borrador)
        agregarBoton(u"Entregar para revisión →"_s, u"pacEntregar"_s, false, [this] {
            const RevisionPac rev = revisarPac(m_ctx.registro());
            if (rev.ok) {
                accionPac(EstadoPac::Entrega);
                return;
            }
            preguntarConfirmacion(
                this,
                u"El PAC aún tiene secciones sin llenar (%1). ¿Entregar igual para "
                "revisión?"_s.arg(rev.faltan.join(u", "_s)),
                [this](bool si) {
                    if (si)
                        accionPac(EstadoPac::Entrega);
                });
        });
    if (pac.estado == EstadoPac::Entrega)
        agregarBoton(u"Marcar aprobado"_s, u"pacAprobar"_s, true, [this] {
            preguntarTexto(
                this, u"¿Quién aprueba el PAC? (ITO / mandante)"_s,
                m_ctx.registro().pac.aprobadoPor, [this](std::optional<QString> r) {
                    if (!r)
                        return;
                    const QDateTime t = m_ctx.ahora();
                    const QString quien = m_ctx.autor();
                    // Una respuesta vacía conserva al aprobador anterior.
                    const QString aprobador
                        = r->trimmed().isEmpty() ? m_ctx.registro().pac.aprobadoPor : r->trimmed();
                    m_ctx.editarRegistro(
                        [&](RegistroCalidad &reg) {
                            cambiarEstadoPac(reg, EstadoPac::Aprobado, quien, {aprobador, {}}, t);
                        },
                        true);
                });
        });
    if (pac.estado == EstadoPac::Aprobado)
        agregarBoton(u"Poner en obra →"_s, u"pacObra"_s, true,
                     [this] { accionPac(EstadoPac::Obra); });
    if (pac.estado == EstadoPac::Aprobado || pac.estado == EstadoPac::Obra)
        agregarBoton(u"Nueva versión"_s, u"pacNuevaVersion"_s, false, [this] {
            preguntarTexto(
                this, u"Motivo de la nueva versión (queda en el historial):"_s, QString(),
                [this](std::optional<QString> r) {
                    if (!r)
                        return;
                    const QDateTime t = m_ctx.ahora();
                    const QString quien = m_ctx.autor();
                    m_ctx.editarRegistro(
                        [&](RegistroCalidad &reg) { nuevaVersionPac(reg, quien, *r, t); }, true);
                });
        });
    auto *reiniciar = agregarBoton(u"Reiniciar proceso"_s, u"pacReiniciar"_s, false, [this] {
        preguntarConfirmacion(
            this,
            u"¿Reiniciar el proceso del PAC? Vuelve a versión 01 / Borrador y limpia la "
            "aprobación y el historial. El contenido del plan (objetivo, alcance, "
            "normas, etc.) NO se borra."_s,
            [this](bool si) {
                if (!si)
                    return;
                const QDateTime t = m_ctx.ahora();
                const QString quien = m_ctx.autor();
                m_ctx.editarRegistro([&](RegistroCalidad &reg) { reiniciarPac(reg, quien, t); },
                                     true);
            });
    });
    reiniciar->setToolTip(u"Reiniciar el proceso (v01 / Borrador)"_s);
    tj.cuerpo->addLayout(franja);

    // Preparación para entregar; se refresca al escribir.
    auto *listo = new QLabel;
    listo->setObjectName(u"pacListo"_s);
    listo->setTextFormat(Qt::RichText);
    auto refrescarListo = [this, listo] {
        const RevisionPac rev = revisarPac(m_ctx.registro());
        if (rev.ok)
            listo->setText(
                u"<span style=\"color:#2E8B57\">✓ PAC completo — listo para entregar/enviar</span>"_s);
        else
            listo->setText(
                u"<span style=\"color:#C2412F\">Faltan para estar listo: <b>%1</b></span>"_s.arg(
                    rev.faltan.join(u", "_s).toHtmlEscaped()));
    };
    refrescarListo();
    tj.cuerpo->addWidget(listo);

    auto texto = [&](const QString &titulo, const QString &valor,
                     QString PlanAseguramiento::*campo) {
        tj.cuerpo->addWidget(etiquetaPlana(titulo, u"suave"_s));
        tj.cuerpo->addWidget(areaTexto(valor, 3, [this, campo, refrescarListo](const QString &t) {
            m_ctx.editarRegistro([&](RegistroCalidad &r) { r.pac.*campo = t; });
            refrescarListo();
        }));
    };
    texto(u"Objetivo"_s, pac.objetivo, &PlanAseguramiento::objetivo);
    texto(u"Alcance"_s, pac.alcance, &PlanAseguramiento::alcance);
    texto(u"Política de calidad"_s, pac.politica, &PlanAseguramiento::politica);

    // Tablas del plan: cada celda edita un campo de la fila por su id.
    auto seccion = [&]<typename T>(
                       const QString &titulo, QList<T> PlanAseguramiento::*lista,
                       const QList<std::tuple<QString, int, QString, QString T::*>> &cols,
                       const QString &agregar, std::function<T()> nuevo) {
        auto *sub = etiquetaPlana(titulo);
        QFont f = sub->font();
        f.setWeight(QFont::DemiBold);
        sub->setFont(f);
        tj.cuerpo->addWidget(sub);
        QStringList enc;
        QList<int> anchos;
        for (const auto &c : cols) {
            enc << std::get<0>(c);
            anchos << std::get<1>(c);
        }
        enc << QString();
        anchos << 28;
        TablaWidgets tabla = tablaWidgets(enc, anchos);
        for (const T &fila : m_ctx.registro().pac.*lista) {
            QList<QWidget *> celdas;
            for (const auto &c : cols) {
                QString T::*campo = std::get<3>(c);
                celdas << campoTexto(
                    fila.*campo, std::get<2>(c),
                    [this, lista, campo, id = fila.id, refrescarListo](const QString &t) {
                        m_ctx.editarRegistro([&](RegistroCalidad &r) {
                            for (T &x : r.pac.*lista)
                                if (x.id == id)
                                    x.*campo = t;
                        });
                        refrescarListo();
                    },
                    std::get<1>(c));
            }
            celdas << botonBorrar([this, lista, id = fila.id] {
                m_ctx.editarRegistro(
                    [&](RegistroCalidad &r) {
                        (r.pac.*lista).removeIf([&](const T &x) { return x.id == id; });
                    },
                    true);
            });
            tabla.agregarFila(celdas);
        }
        tj.cuerpo->addWidget(tabla.widget);
        auto *mas = boton(agregar, u"mas"_s);
        connect(mas, &QPushButton::clicked, this, [this, lista, nuevo] {
            m_ctx.editarRegistro([&](RegistroCalidad &r) { (r.pac.*lista).append(nuevo()); }, true);
        });
        auto *fila = new QHBoxLayout;
        fila->addWidget(mas);
        fila->addStretch();
        tj.cuerpo->addLayout(fila);
    };
    seccion.operator()<Norma>(
        u"Normas aplicables"_s, &PlanAseguramiento::normas,
        {{u"Código"_s, 160, u"NCh 170, ASTM…"_s, &Norma::codigo},
         {u"Título / referencia"_s, 0, u"Título de la norma"_s, &Norma::titulo}},
        u"Agregar norma"_s, &nuevaNorma);
    seccion.operator()<ResponsableCalidad>(
        u"Organización y responsables de calidad"_s, &PlanAseguramiento::responsables,
        {{u"Nombre"_s, 0, u"Nombre"_s, &ResponsableCalidad::nombre},
         {u"Cargo"_s, 200, u"Cargo"_s, &ResponsableCalidad::cargo},
         {u"Rol en calidad"_s, 200, u"Jefe de calidad, ITO…"_s, &ResponsableCalidad::rol}},
        u"Agregar responsable"_s, &nuevoResponsable);
    seccion.operator()<CargoOrganigrama>(
        u"Organigrama de calidad"_s, &PlanAseguramiento::organigrama,
        {{u"Cargo"_s, 170, u"Jefe de Calidad, ITO…"_s, &CargoOrganigrama::cargo},
         {u"Nombre"_s, 160, u"Nombre"_s, &CargoOrganigrama::nombre},
         {u"Depende de"_s, 160, u"Depende de…"_s, &CargoOrganigrama::dependeDe},
         {u"Funciones"_s, 0, u"Funciones / responsabilidad"_s, &CargoOrganigrama::funciones}},
        u"Agregar cargo"_s, &nuevoCargo);
    seccion.operator()<Comunicacion>(
        u"Matriz de comunicaciones"_s, &PlanAseguramiento::comunicaciones,
        {{u"Información / tema"_s, 0, u"Qué información"_s, &Comunicacion::tema},
         {u"Emisor"_s, 140, u"Quién envía"_s, &Comunicacion::emisor},
         {u"Receptor"_s, 150, u"Quién recibe"_s, &Comunicacion::receptor},
         {u"Frecuencia"_s, 120, u"Semanal…"_s, &Comunicacion::frecuencia},
         {u"Medio"_s, 150, u"Acta, informe…"_s, &Comunicacion::medio}},
        u"Agregar comunicación"_s, &nuevaComunicacion);
    texto(u"Plan de auditorías"_s, pac.auditorias, &PlanAseguramiento::auditorias);
    seccion.operator()<DocumentoControlado>(
        u"Control de documentos"_s, &PlanAseguramiento::documentos,
        {{u"Código"_s, 120, u"PAC-01…"_s, &DocumentoControlado::codigo},
         {u"Documento"_s, 0, u"Nombre del documento"_s, &DocumentoControlado::nombre},
         {u"Versión"_s, 90, u"01, A…"_s, &DocumentoControlado::version},
         {u"Estado / control"_s, 130, u"Vigente…"_s, &DocumentoControlado::control}},
        u"Agregar documento"_s, &nuevoDocumento);

    if (!pac.historial.isEmpty()) {
        auto *sub = etiquetaPlana(u"Historial de versiones y aprobaciones"_s);
        QFont f = sub->font();
        f.setWeight(QFont::DemiBold);
        sub->setFont(f);
        tj.cuerpo->addWidget(sub);
        TablaWidgets h = tablaWidgets(
            {u"Versión"_s, u"Estado"_s, u"Fecha"_s, u"Nota"_s, u"Autor"_s}, {80, 160, 120, 0, 130});
        for (const EntradaHistorial &e : pac.historial) {
            auto *ins = insigniaEstado(e.estado);
            ins->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
            h.agregarFila({etiquetaPlana(u"v"_s + e.version), ins,
                           etiquetaPlana(fechaCorta(e.fecha)), etiquetaPlana(e.nota),
                           etiquetaPlana(e.autor)});
        }
        tj.cuerpo->addWidget(h.widget);
    }
    pagina->addWidget(tj.marco);
}

void PaginaPac::accionPac(EstadoPac destino)
{
    const QDateTime t = m_ctx.ahora();
    const QString quien = m_ctx.autor();
    m_ctx.editarRegistro([&](RegistroCalidad &r) { cambiarEstadoPac(r, destino, quien, {}, t); },
                         true);
}

} // namespace zarvo::ui

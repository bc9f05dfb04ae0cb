/*
 * Lays out a fixed-width list of procedures beside an editor for one of them, both built in the
 * constructor. The open procedure is remembered in the context's selection rather than in the
 * page, so the choice outlives a rebuild. Picking an entry updates that selection and calls
 * reconstruir, while creating or deleting one goes through editarRegistro with the rebuild flag.
 * The editor's fields and exports hold the procedure's id and look the record up again when they
 * run.
 */
#include "ui/quality/pagina_procedimientos.h"

#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "core/quality/edicion_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/quality/contexto_calidad.h"
#include "ui/quality/controles_calidad.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/etiqueta_recortada.h"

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

PaginaProcedimientos::PaginaProcedimientos(ContextoCalidad &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    // Stays null when nothing is to be shown; otherwise it points into the register's list, so
    // nothing may edit the register while the constructor still uses it.
    const Procedimiento *actual = nullptr;
    for (const Procedimiento &p : m_ctx.registro().procedimientos)
        if (p.id == m_ctx.seleccion().procedimiento)
            actual = &p;
    // The first procedure is a fallback for when the user has not chosen yet. After an explicit
    // choice the flag stays set, so deleting the open procedure leads to the empty card instead of
    // opening another.
    if (!actual && !m_ctx.seleccion().procedimientoElegido
        && !m_ctx.registro().procedimientos.isEmpty())
        actual = &m_ctx.registro().procedimientos.first();

    Tarjeta lista = tarjeta(u"Procedimientos"_s);
    lista.marco->setFixedWidth(280);
    auto *nuevo = boton(u"Nuevo"_s, u"mas"_s, true);
    nuevo->setObjectName(u"nuevoProcedimiento"_s);
    connect(nuevo, &QPushButton::clicked, this, [this] {
        const Procedimiento p = nuevoProcedimiento();
        // The selection is set before the edit because the edit asks for a rebuild, and the
        // rebuilt page reads the selection to decide what to open.
        m_ctx.seleccion().procedimiento = p.id;
        m_ctx.seleccion().procedimientoElegido = true;
        m_ctx.editarRegistro([&](RegistroCalidad &r) { r.procedimientos.append(p); }, true);
    });
    lista.botones->addWidget(nuevo);
    if (m_ctx.registro().procedimientos.isEmpty())
        lista.cuerpo->addWidget(
            etiquetaPlana(u"Crea un procedimiento constructivo."_s, u"suave"_s));
    for (const Procedimiento &p : m_ctx.registro().procedimientos) {
        auto *item = new QPushButton;
        item->setObjectName(u"itemProcedimiento"_s);
        item->setFlat(true);
        item->setCheckable(true);
        // Follows the procedure really shown, so the fallback entry is marked too even though the
        // selection does not hold its id.
        item->setChecked(actual && actual->id == p.id);
        item->setCursor(Qt::PointingHandCursor);
        auto *iv = new QGridLayout(item);
        iv->setContentsMargins(8, 6, 4, 6);
        iv->addWidget(etiquetaPlana(p.codigo.isEmpty() ? u"s/código"_s : p.codigo), 0, 0);
        iv->addWidget(botonBorrar([this, id = p.id] {
                          // Clears the selection just when the open procedure is the one removed,
                          // and before the edit, so the rebuild does not look for a deleted id.
                          // Deleting another entry leaves the editor where it was.
                          if (m_ctx.seleccion().procedimiento == id)
                              m_ctx.seleccion().procedimiento.clear();
                          m_ctx.editarRegistro(
                              [&](RegistroCalidad &r) { r = quitarProcedimiento(r, id); }, true);
                      }),
                      0, 1);
        auto *t = new EtiquetaRecortada(p.titulo.isEmpty() ? u"(sin título)"_s : p.titulo);
        t->setProperty("clase", u"suave"_s);
        iv->addWidget(t, 1, 0, 1, 2);
        iv->setColumnStretch(0, 1);
        // A QPushButton takes its size hint from its own text and icon, not from a layout placed
        // inside it. Without this minimum the two rows would be squashed; it must come after the
        // labels are added so that the hint counts them.
        item->setMinimumHeight(iv->sizeHint().height());
        connect(item, &QPushButton::clicked, this, [this, id = p.id] {
            // Nothing in the register changes here, so the page is remade directly instead of
            // through an edit.
            m_ctx.seleccion().procedimiento = id;
            m_ctx.seleccion().procedimientoElegido = true;
            m_ctx.reconstruir();
        });
        lista.cuerpo->addWidget(item);
    }
    h->addWidget(lista.marco, 0, Qt::AlignTop);
    if (!actual) {
        h->addWidget(tarjetaVacia(u"Selecciona un procedimiento"_s, u"O crea uno nuevo."_s), 1,
                     Qt::AlignTop);
        return;
    }
    // A copy to fill the fields from. Handlers must not use it for output, since it keeps the
    // values from build time.
    const Procedimiento p = *actual;
    const QString id = p.id;
    // Unlike its counterparts on pages with tables, this helper has no rebuild argument: no field
    // of the editor decides which widgets exist.
    auto cambiar = [this, id](auto f) {
        m_ctx.editarRegistro([&](RegistroCalidad &reg) {
            for (Procedimiento &x : reg.procedimientos)
                if (x.id == id)
                    f(x);
        });
    };
    Tarjeta ed = tarjeta(u"Procedimiento "_s + p.codigo);
    auto *pdf = boton(u"Vista previa PDF"_s, u"documento-check"_s);
    connect(pdf, &QPushButton::clicked, this, [this, id] {
        m_ctx.abrirPdf([this, id](QString &n) {
            for (const Procedimiento &x : m_ctx.registro().procedimientos)
                if (x.id == id) {
                    // Uses x, found at the time of the click, so text typed since the page was
                    // built reaches the document.
                    auto a = documents::pdfProcedimiento(m_ctx.documento(), x, comun::fechaHoy());
                    n = a.nombre;
                    return a.bytes;
                }
            // Reached when the procedure no longer exists; the result is empty and the name n is
            // left as it came in.
            return QByteArray();
        });
    });
    auto *word = boton(u"Word"_s, u"nota"_s);
    connect(word, &QPushButton::clicked, this, [this, id] {
        // Same lookup as for the PDF: the bytes are returned and the file name goes out through n.
        m_ctx.guardarWordDe([this, id](QString &n) {
            for (const Procedimiento &x : m_ctx.registro().procedimientos)
                if (x.id == id) {
                    auto a = documents::wordProcedimiento(m_ctx.documento(), x, comun::fechaHoy());
                    n = a.nombre;
                    return a.bytes;
                }
            return QByteArray();
        });
    });
    ed.botones->addWidget(pdf);
    ed.botones->addWidget(word);
    auto *g = new QGridLayout;
    g->addWidget(etiquetaPlana(u"Código"_s, u"suave"_s), 0, 0);
    g->addWidget(
        campoTexto(
            p.codigo, u"PC-001"_s,
            [cambiar](const QString &s) { cambiar([&](Procedimiento &x) { x.codigo = s; }); }, 160),
        1, 0);
    g->addWidget(etiquetaPlana(u"Título"_s, u"suave"_s), 0, 1);
    g->addWidget(campoTexto(p.titulo, u"Hormigonado de fundaciones…"_s,
                            [cambiar](const QString &s) {
                                cambiar([&](Procedimiento &x) { x.titulo = s; });
                            }),
                 1, 1);
    g->setColumnStretch(1, 1);
    ed.cuerpo->addLayout(g);
    // Each entry ties a label and a line count to a member of Procedimiento, so a further text
    // section needs one more entry here. For example, “Desarrollo” gets 6 lines, is filled from
    // p.desarrollo and writes to x.desarrollo.
    const QList<std::tuple<QString, int, QString Procedimiento::*>> areas{
        {u"Objetivo"_s, 3, &Procedimiento::objetivo},
        {u"Alcance"_s, 3, &Procedimiento::alcance},
        {u"Desarrollo"_s, 6, &Procedimiento::desarrollo},
        {u"Controles de calidad"_s, 3, &Procedimiento::controles},
        {u"Registros"_s, 3, &Procedimiento::registros}};
    for (const auto &[nombre, lineas, campo] : areas) {
        ed.cuerpo->addWidget(etiquetaPlana(nombre, u"suave"_s));
        // campo is captured by value because areas is destroyed when the constructor ends, while
        // this handler runs later.
        ed.cuerpo->addWidget(areaTexto(p.*campo, lineas, [cambiar, campo](const QString &s) {
            cambiar([&](Procedimiento &x) { x.*campo = s; });
        }));
    }
    h->addWidget(ed.marco, 1, Qt::AlignTop);
}

} // namespace zarvo::ui

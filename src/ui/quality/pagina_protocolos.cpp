/*
 * Shows the inspection protocols in a list with a result badge and, beside it, an editor for the
 * open one with its verification points, signatures and exports. The open protocol's id lives in
 * the context's selection, so it survives the page being remade. Edits are nested: cambiarItem
 * finds a point by id inside the protocol that cambiar finds by id inside the register, and
 * editarRegistro applies the change. Adding or removing entries and changing a result ask for a
 * rebuild; the other fields save without one.
 */
#include "ui/quality/pagina_protocolos.h"

#include "core/budget/presupuesto.h"
#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "core/quality/edicion_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/quality/contexto_calidad.h"
#include "ui/quality/controles_calidad.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/etiqueta_recortada.h"
#include "ui/widgets/toast.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace quality;

namespace {

// Approved and rejected have fixed colours, while the other two come from the current theme.
// Pendiente leaves the switch and shares the final return with values outside the enum; having no
// default lets the compiler warn when a new enumerator is not handled.
QColor colorResultado(ResultadoItem r)
{
    switch (r) {
    case ResultadoItem::Aprobado:
        return QColor(0x2E, 0x8B, 0x57);
    case ResultadoItem::Rechazado:
        return QColor(0xC2, 0x41, 0x2F);
    case ResultadoItem::Observado:
        return coloresActuales().acento;
    case ResultadoItem::Pendiente:
        break;
    }
    return coloresActuales().textoSuave;
}

// The order is part of the contract: the point table selects with int(it.resultado) and stores
// ResultadoItem(i), so each label's position must equal its enum value. If Rechazado is at index
// 2, it must also have the value 2.
QStringList textosResultado()
{
    return {etiqueta(ResultadoItem::Pendiente), etiqueta(ResultadoItem::Aprobado),
            etiqueta(ResultadoItem::Rechazado), etiqueta(ResultadoItem::Observado)};
}

// QLabel gives its font out read-only, so a copy is changed and set back; the family and other
// attributes of the plain label are kept.
QLabel *titulo(const QString &t)
{
    auto *l = etiquetaPlana(t);
    QFont f = l->font();
    f.setPixelSize(15);
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    return l;
}

} // namespace

PaginaProtocolos::PaginaProtocolos(ContextoCalidad &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);

    // El que se muestra: el elegido, o el primero si no se eligió ninguno.
    const Protocolo *actual = nullptr;
    // A selection id that matches no protocol leaves actual null, and the next test decides what
    // happens then.
    for (const Protocolo &p : m_ctx.registro().protocolos)
        if (p.id == m_ctx.seleccion().protocolo)
            actual = &p;
    // Falls back to the first protocol just while the user has made no choice. Once
    // protocoloElegido is set, a missing id means the empty card, so deleting the open protocol
    // does not jump to a neighbour.
    if (!actual && !m_ctx.seleccion().protocoloElegido && !m_ctx.registro().protocolos.isEmpty())
        actual = &m_ctx.registro().protocolos.first();

    Tarjeta lista = tarjeta(u"Protocolos"_s);
    lista.marco->setFixedWidth(280);
    auto *nuevo = boton(u"Nuevo"_s, u"mas"_s, true);
    nuevo->setObjectName(u"nuevoProtocolo"_s);
    connect(nuevo, &QPushButton::clicked, this, [this] {
        const Protocolo p = nuevoProtocolo(m_ctx.ahora());
        // The selection must already name the new protocol when the edit below asks for the
        // rebuild; otherwise the page would come back showing the previous one.
        m_ctx.seleccion().protocolo = p.id;
        m_ctx.seleccion().protocoloElegido = true;
        m_ctx.editarRegistro([&](RegistroCalidad &r) { r.protocolos.append(p); }, true);
    });
    lista.botones->addWidget(nuevo);
    if (m_ctx.registro().protocolos.isEmpty())
        lista.cuerpo->addWidget(etiquetaPlana(u"Crea un protocolo de inspección."_s, u"suave"_s));
    for (const Protocolo &p : m_ctx.registro().protocolos) {
        auto *item = new QPushButton;
        item->setObjectName(u"itemProtocolo"_s);
        item->setFlat(true);
        item->setCheckable(true);
        // Compares with the protocol on display, not with the stored selection, so the fallback to
        // the first entry is marked as well.
        item->setChecked(actual && actual->id == p.id);
        item->setCursor(Qt::PointingHandCursor);
        auto *iv = new QGridLayout(item);
        iv->setContentsMargins(8, 6, 4, 6);
        iv->addWidget(etiquetaPlana(p.codigo.isEmpty() ? u"s/código"_s : p.codigo), 0, 0);
        // The badge result is worked out from the protocol at each build instead of being read
        // from a field, which is why a changed point needs a rebuild to show up here.
        const ResultadoItem res = resultadoProtocolo(p);
        iv->addWidget(pildora(etiqueta(res), colorResultado(res),
                              res != ResultadoItem::Pendiente ? false : true),
                      0, 1);
        iv->addWidget(botonBorrar([this, id = p.id] {
                          // Runs before the removal so that the rebuilt page does not search for a
                          // deleted id. If a different protocol is open, the selection is kept.
                          if (m_ctx.seleccion().protocolo == id)
                              m_ctx.seleccion().protocolo.clear();
                          m_ctx.editarRegistro(
                              [&](RegistroCalidad &r) { r = quitarProtocolo(r, id); }, true);
                      }),
                      0, 2);
        auto *t = new EtiquetaRecortada(p.titulo.isEmpty() ? u"(sin título)"_s : p.titulo);
        t->setProperty("clase", u"suave"_s);
        iv->addWidget(t, 1, 0, 1, 3);
        iv->setColumnStretch(0, 1);
        // The button's own size hint ignores the layout inside it, so the height is taken from the
        // layout. This has to stay after the widgets are added.
        item->setMinimumHeight(iv->sizeHint().height());
        connect(item, &QPushButton::clicked, this, [this, id = p.id] {
            m_ctx.seleccion().protocolo = id;
            m_ctx.seleccion().protocoloElegido = true;
            // Choosing an entry changes no data, so it rebuilds directly and does not pass through
            // editarRegistro.
            m_ctx.reconstruir();
        });
        lista.cuerpo->addWidget(item);
    }
    h->addWidget(lista.marco, 0, Qt::AlignTop);

    // Without a protocol the page ends here; the code below relies on actual being non-null.
    if (!actual) {
        h->addWidget(tarjetaVacia(u"Selecciona un protocolo"_s, u"O crea uno nuevo."_s), 1,
                     Qt::AlignTop);
        return;
    }
    // Copied so that the fields are filled from a stable value. The exports below search by id
    // instead, because this copy does not receive later edits.
    const Protocolo p = *actual;
    const QString id = p.id;
    // Copies of this helper live on inside the field handlers, so it captures by value. rehacer
    // defaults to false for fields whose change affects no other widget.
    auto cambiar = [this, id](auto f, bool rehacer = false) {
        m_ctx.editarRegistro(
            [&](RegistroCalidad &reg) {
                // The id keeps the edit on the right protocol even if the list has changed since
                // the page was built. If it was deleted, the loop finds nothing and the edit has
                // no effect.
                for (Protocolo &x : reg.protocolos)
                    if (x.id == id)
                        f(x);
            },
            rehacer);
    };
    Tarjeta ed = tarjeta(u"Protocolo "_s + p.codigo);
    auto *pdf = boton(u"PDF"_s, u"documento-check"_s);
    connect(pdf, &QPushButton::clicked, this, [this, id] {
        // The producer returns the bytes and passes the file name out through n. It resolves the
        // protocol when it runs, so the PDF holds the current values.
        m_ctx.abrirPdf([this, id](QString &n) {
            for (const Protocolo &x : m_ctx.registro().protocolos)
                if (x.id == id) {
                    auto a = documents::pdfProtocolo(m_ctx.documento(), x, comun::fechaHoy());
                    n = a.nombre;
                    return a.bytes;
                }
            // No protocol with this id remains: returns an empty array and leaves n alone.
            return QByteArray();
        });
    });
    auto *word = boton(u"Word"_s, u"nota"_s);
    connect(word, &QPushButton::clicked, this, [this, id] {
        m_ctx.guardarWordDe([this, id](QString &n) {
            for (const Protocolo &x : m_ctx.registro().protocolos)
                if (x.id == id) {
                    auto a = documents::wordProtocolo(m_ctx.documento(), x, comun::fechaHoy());
                    n = a.nombre;
                    return a.bytes;
                }
            return QByteArray();
        });
    });
    auto *excel = boton(u"Excel terreno"_s, u"hoja-calculo"_s);
    excel->setToolTip(u"Planilla Excel para imprimir y marcar en terreno"_s);
    connect(excel, &QPushButton::clicked, this, [this, id] {
        for (const Protocolo &x : m_ctx.registro().protocolos) {
            if (x.id != id)
                continue;
            const auto a = documents::excelProtocolo(m_ctx.documento(), x, comun::fechaHoy());
            // The export can yield no workbook; this is reported at once and no save is started.
            if (!a) {
                mostrarToast(window(), u"No se pudo exportar"_s, TipoToast::Falla);
                return;
            }
            // La respuesta puede llegar con la página ya rehecha: la recibe la vista.
            QPointer<QWidget> vista(m_ctx.vista());
            // The callback must not capture this, because the page may be gone by then. The
            // context is used just after the check on vista, so it has to live at least as long as
            // that view.
            ContextoCalidad *ctx = &m_ctx;
            guardarArchivo(window(), a->bytes, a->nombre, documents::FormatoReporte::Excel,
                           [vista, ctx](const ResultadoGuardado &r) {
                               // With the view gone there is no window left to show a message in,
                               // so the result is dropped.
                               if (!vista)
                                   return;
                               // There are three outcomes: a failed save shows the error toast, a
                               // result that holds a value shows the confirmation, and a
                               // successful result without a value shows nothing.
                               if (!r)
                                   mostrarToast(vista->window(), u"No se pudo guardar el archivo"_s,
                                                TipoToast::Falla);
                               else if (r->has_value())
                                   ctx->aviso(u"Planilla Excel de terreno guardada ✓"_s);
                           });
        }
    });
    ed.botones->addWidget(pdf);
    ed.botones->addWidget(word);
    ed.botones->addWidget(excel);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->addWidget(etiquetaPlana(u"Código"_s, u"suave"_s), 0, 0);
    g->addWidget(
        campoTexto(p.codigo, u"PR-001"_s,
                   [cambiar](const QString &s) { cambiar([&](Protocolo &x) { x.codigo = s; }); }),
        1, 0);
    g->addWidget(etiquetaPlana(u"Fecha"_s, u"suave"_s), 0, 1);
    g->addWidget(
        campoFecha(p.fecha,
                   [cambiar](const QString &s) { cambiar([&](Protocolo &x) { x.fecha = s; }); }),
        1, 1);
    // The grid pairs rows: labels on 0, 2 and 4, their fields on 1, 3 and 5. The title spans both
    // columns.
    g->addWidget(etiquetaPlana(u"Título"_s, u"suave"_s), 2, 0, 1, 2);
    g->addWidget(
        campoTexto(p.titulo, u"Recepción de enfierradura, hormigonado…"_s,
                   [cambiar](const QString &s) { cambiar([&](Protocolo &x) { x.titulo = s; }); }),
        3, 0, 1, 2);
    g->addWidget(etiquetaPlana(u"Partida"_s, u"suave"_s), 4, 0);
    g->addWidget(selectorPartida(m_ctx.documento(), p.partidaId, u"—"_s,
                                 [cambiar](std::optional<QString> pid) {
                                     // No rebuild is needed here: unlike the control matrix, this
                                     // editor shows no field that depends on whether a partida is
                                     // linked.
                                     cambiar([&](Protocolo &x) { x.partidaId = pid; });
                                 }),
                 5, 0);
    g->addWidget(etiquetaPlana(u"Ubicación"_s, u"suave"_s), 4, 1);
    g->addWidget(campoTexto(p.ubicacion, u"Eje / nivel / recinto"_s,
                            [cambiar](const QString &s) {
                                cambiar([&](Protocolo &x) { x.ubicacion = s; });
                            }),
                 5, 1);
    ed.cuerpo->addLayout(g);
    ed.cuerpo->addWidget(titulo(u"Puntos de verificación"_s));
    // The 180 and 120 widths are repeated in the criterion and result cells below and must be
    // changed together with them.
    TablaWidgets t = tablaWidgets({u"N°"_s, u"Punto de verificación"_s, u"Criterio de aceptación"_s,
                                   u"Resultado"_s, QString()},
                                  {28, 0, 180, 120, 28}, 640);
    // The number shown is the position, not stored data. It is incremented before use, so rows
    // start at 1; removing the second of three points renumbers the last from 3 to 2 on the
    // rebuild.
    int n = 0;
    for (const ItemProtocolo &it : p.items) {
        const QString iid = it.id;
        // Takes a copy of cambiar, which carries the protocol id, and adds the point id. Both
        // searches must match, so an edit to a point or protocol already removed does nothing.
        auto cambiarItem = [cambiar, iid](auto f, bool rehacer = false) {
            cambiar(
                [&](Protocolo &x) {
                    // f receives a single point while this loop walks the list, so it must not add
                    // or remove points.
                    for (ItemProtocolo &y : x.items)
                        if (y.id == iid)
                            f(y);
                },
                rehacer);
        };
        t.agregarFila({
            etiquetaPlana(QString::number(++n), u"suave"_s),
            campoTexto(it.descripcion, u"Qué se verifica"_s,
                       [cambiarItem](const QString &s) {
                           cambiarItem([&](ItemProtocolo &y) { y.descripcion = s; });
                       }),
            campoTexto(
                it.criterio, u"Criterio"_s,
                [cambiarItem](const QString &s) {
                    cambiarItem([&](ItemProtocolo &y) { y.criterio = s; });
                },
                180),
            // El resultado cambia la insignia de la lista: se rehace la pestaña.
            selector(
                textosResultado(), int(it.resultado),
                [cambiarItem](int i) {
                    cambiarItem([&](ItemProtocolo &y) { y.resultado = ResultadoItem(i); }, true);
                },
                120),
            botonBorrar([cambiar, iid] {
                // Removal goes through cambiar because it alters the list of points itself; doing
                // it from cambiarItem would change the list while it is being iterated.
                cambiar(
                    [&](Protocolo &x) {
                        x.items.removeIf([&](const ItemProtocolo &y) { return y.id == iid; });
                    },
                    true);
            }),
        });
    }
    ed.cuerpo->addWidget(t.widget);
    auto *mas = boton(u"Agregar punto"_s, u"mas"_s);
    mas->setObjectName(u"agregarPunto"_s);
    // cambiar already carries what the edit needs; this is passed as the context object so that Qt
    // drops the connection when the page is destroyed.
    connect(mas, &QPushButton::clicked, this, [cambiar] {
        // The new point goes at the end, so existing numbers stay the same, and the rebuild
        // creates its row.
        cambiar([](Protocolo &x) { x.items.append(nuevoItemProtocolo()); }, true);
    });
    auto *fm = new QHBoxLayout;
    fm->addWidget(mas);
    fm->addStretch();
    ed.cuerpo->addLayout(fm);
    auto *firmas = new QGridLayout;
    firmas->addWidget(etiquetaPlana(u"Ejecuta / Contratista"_s, u"suave"_s), 0, 0);
    firmas->addWidget(campoTexto(p.responsable, u"Nombre"_s,
                                 [cambiar](const QString &s) {
                                     cambiar([&](Protocolo &x) { x.responsable = s; });
                                 }),
                      1, 0);
    firmas->addWidget(etiquetaPlana(u"Inspección (ITO)"_s, u"suave"_s), 0, 1);
    firmas->addWidget(
        campoTexto(p.ito, u"Nombre"_s,
                   [cambiar](const QString &s) { cambiar([&](Protocolo &x) { x.ito = s; }); }),
        1, 1);
    ed.cuerpo->addLayout(firmas);
    ed.cuerpo->addWidget(etiquetaPlana(u"Observaciones"_s, u"suave"_s));
    ed.cuerpo->addWidget(areaTexto(p.observaciones, 3, [cambiar](const QString &s) {
        cambiar([&](Protocolo &x) { x.observaciones = s; });
    }));
    // Stretch 1 against the list's 0 gives the editor the width left beside the fixed 280 pixels,
    // and the top alignment keeps a short card from being stretched vertically.
    h->addWidget(ed.marco, 1, Qt::AlignTop);
}

} // namespace zarvo::ui

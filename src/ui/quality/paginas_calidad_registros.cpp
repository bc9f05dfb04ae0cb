// Pestañas Protocolos, Procedimientos y No conformidades (con sus fotos de evidencia).

#include "core/comun/fechas.h"
#include "core/comun/formato.h"
#include "core/quality/calculos_calidad.h"
#include "documents/documentos_calidad.h"
#include "ui/config/imagen_datos.h"
#include "ui/documents/guardar_archivo.h"
#include "ui/frame/iconos.h"
#include "ui/frame/soporte_documento.h"
#include "ui/frame/tema.h"
#include "ui/quality/controles_calidad.h"
#include "ui/quality/fotos_calidad.h"
#include "ui/quality/vista_calidad.h"
#include "ui/widgets/campo_fecha.h"
#include "ui/widgets/etiqueta_recortada.h"
#include "ui/widgets/toast.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

using namespace quality;

namespace {

// Miniatura recortada para llenar su caja; un clic la muestra a pantalla completa.
class Miniatura : public QWidget
{
public:
    // Decodes the image once, on creation, and not on each repaint. A data URL that cannot be
    // decoded leaves a null image, which paintEvent accounts for.
    explicit Miniatura(const QString &dataUrl)
        : m_imagen(imagenDeDataUrl(dataUrl))
    {
        // The height is fixed and the width is just a minimum, so the box changes its proportions
        // with the layout and the image has to be cropped to fit.
        setFixedHeight(120);
        setMinimumWidth(180);
        setCursor(Qt::PointingHandCursor);
        setObjectName(u"miniatura"_s);
    }

protected:
    // Paints a rounded box and, over it, the image scaled to cover it and centred, so the overflow
    // is cut evenly on both sides.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath borde;
        borde.addRoundedRect(QRectF(rect()), 8, 8);
        // The clip is set before anything is painted, so that background and image both get the
        // rounded corners.
        p.setClipPath(borde);
        p.fillRect(rect(), coloresActuales().superficie2);
        // Without an image the plain background remains as the placeholder.
        if (m_imagen.isNull())
            return;
        // Scales to cover the box, so one side may exceed it. A 400×300 image in a 180×120 box
        // becomes 180×135; the offset is then (120 − 135) / 2 = −7, and the clip hides what sticks
        // out above and below.
        const QSize s = m_imagen.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s),
                    m_imagen);
    }
    // The full-screen view gets the decoded image and not the cropped drawing, so the parts cut
    // off in the thumbnail can be seen there.
    void mousePressEvent(QMouseEvent *) override { mostrarFotoCompleta(this, m_imagen); }

private:
    // Kept at its decoded size, because both the thumbnail and the full view are drawn from it.
    QImage m_imagen;
};

// Colour of the result badge in the protocol list. Pendiente leaves the switch to share the soft
// text colour with values outside the enum; having no default lets the compiler warn when a new
// result is added without a colour.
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

// The position of each text is used as the numeric value of ResultadoItem when a result is chosen,
// so the order must match that of the enum.
QStringList textosResultado()
{
    return {etiqueta(ResultadoItem::Pendiente), etiqueta(ResultadoItem::Aprobado),
            etiqueta(ResultadoItem::Rechazado), etiqueta(ResultadoItem::Observado)};
}

// Section heading: a plain label whose own font is copied, enlarged and set again, so the font
// family is kept.
QLabel *titulo(const QString &t)
{
    auto *l = etiquetaPlana(t);
    QFont f = l->font();
    f.setPixelSize(15);
    f.setWeight(QFont::DemiBold);
    l->setFont(f);
    return l;
}

// Placeholder for the right-hand side when nothing is selected, shared by the protocols and
// procedures tabs.
QWidget *tarjetaVacia(const QString &a, const QString &b)
{
    Tarjeta t = tarjeta(a);
    t.cuerpo->addWidget(etiquetaPlana(b, u"suave"_s));
    return t.marco;
}

} // namespace

// Builds the protocols tab: the list on the left and, on the right, the editor of the selected
// one. The selection lives in m_protocolo and m_protocoloElegido, outside the widgets, so it
// survives the rebuilds that follow a click, an added or deleted entry or a changed result.
QWidget *VistaCalidad::paginaProtocolos()
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);

    // El que se muestra: el elegido, o el primero si no se eligió ninguno.
    const Protocolo *actual = nullptr;
    // Points into m_reg.protocolos, so it is valid just while that list stays unchanged. It
    // remains null if the stored id matches no protocol.
    for (const Protocolo &p : m_reg.protocolos)
        if (p.id == m_protocolo)
            actual = &p;
    // The first protocol is a fallback for when the user has not chosen yet. Once a choice has
    // been made it no longer applies, so deleting the chosen protocol leaves the editor empty
    // instead of jumping to another one.
    if (!actual && !m_protocoloElegido && !m_reg.protocolos.isEmpty())
        actual = &m_reg.protocolos.first();

    Tarjeta lista = tarjeta(u"Protocolos"_s);
    lista.marco->setFixedWidth(280);
    auto *nuevo = boton(u"Nuevo"_s, u"mas"_s, true);
    nuevo->setObjectName(u"nuevoProtocolo"_s);
    connect(nuevo, &QPushButton::clicked, this, [this] {
        // The protocol is created before the edit so that its id can be stored as the selection.
        // editar rebuilds the page, and by then the selection must already name the new entry for
        // the editor to open on it.
        const Protocolo p = nuevoProtocolo(ahora());
        m_protocolo = p.id;
        m_protocoloElegido = true;
        editar([&](RegistroCalidad &r) { r.protocolos.append(p); }, true);
    });
    lista.botones->addWidget(nuevo);
    if (m_reg.protocolos.isEmpty())
        lista.cuerpo->addWidget(etiquetaPlana(u"Crea un protocolo de inspección."_s, u"suave"_s));
    for (const Protocolo &p : m_reg.protocolos) {
        // Each entry is a button with its own layout inside, which holds the code, the result
        // badge, the delete button and the title.
        auto *item = new QPushButton;
        item->setObjectName(u"itemProtocolo"_s);
        item->setFlat(true);
        item->setCheckable(true);
        // The mark is recomputed from the protocol shown in the editor, so it also covers the
        // first one when it is displayed by default.
        item->setChecked(actual && actual->id == p.id);
        item->setCursor(Qt::PointingHandCursor);
        auto *iv = new QGridLayout(item);
        iv->setContentsMargins(8, 6, 4, 6);
        iv->addWidget(etiquetaPlana(p.codigo.isEmpty() ? u"s/código"_s : p.codigo), 0, 0);
        // The overall result is computed from the protocol on each rebuild, which is why changing
        // a point's result asks for one.
        const ResultadoItem res = resultadoProtocolo(p);
        iv->addWidget(pildora(etiqueta(res), colorResultado(res),
                              res != ResultadoItem::Pendiente ? false : true),
                      0, 1);
        // The selection is cleared before the edit, as the rebuild reads it. Deleting a protocol
        // that is not selected keeps the current selection. The id is copied into the handler
        // because p refers to an element of the list being changed.
        iv->addWidget(botonBorrar([this, id = p.id] {
                          if (m_protocolo == id)
                              m_protocolo.clear();
                          editar(
                              [&](RegistroCalidad &r) {
                                  r.protocolos.removeIf(
                                      [&](const Protocolo &x) { return x.id == id; });
                              },
                              true);
                      }),
                      0, 2);
        auto *t = new EtiquetaRecortada(p.titulo.isEmpty() ? u"(sin título)"_s : p.titulo);
        t->setProperty("clase", u"suave"_s);
        iv->addWidget(t, 1, 0, 1, 3);
        iv->setColumnStretch(0, 1);
        // A QPushButton sizes itself by its text and icon and ignores a layout placed inside it.
        // Without this minimum the two lines of the entry would be squeezed.
        item->setMinimumHeight(iv->sizeHint().height());
        // Selecting changes no data, so it rebuilds the page directly and does not go through
        // editar.
        connect(item, &QPushButton::clicked, this, [this, id = p.id] {
            m_protocolo = id;
            m_protocoloElegido = true;
            reconstruir();
        });
        lista.cuerpo->addWidget(item);
    }
    h->addWidget(lista.marco, 0, Qt::AlignTop);

    // Reached with an empty list, and also after the selected protocol has been deleted.
    if (!actual) {
        h->addWidget(tarjetaVacia(u"Selecciona un protocolo"_s, u"O crea uno nuevo."_s), 1,
                     Qt::AlignTop);
        return w;
    }
    // A copy, so the rest of the method does not depend on the pointer into the registry's list.
    // It feeds the initial values of the fields; the handlers look the protocol up by id.
    const Protocolo p = *actual;
    const QString id = p.id;
    // Entry point for the edits of this form. It applies f to the protocol with this id, and does
    // nothing if it no longer exists. Fields that affect nothing else on the page leave rehacer at
    // false, so the field in use is not replaced while typing.
    auto cambiar = [this, id](auto f, bool rehacer = false) {
        editar(
            [&](RegistroCalidad &reg) {
                for (Protocolo &x : reg.protocolos)
                    if (x.id == id)
                        f(x);
            },
            rehacer);
    };
    Tarjeta ed = tarjeta(u"Protocolo "_s + p.codigo);
    auto *pdf = boton(u"PDF"_s, u"documento-check"_s);
    // The protocol is looked up again when the PDF is produced, so it includes what was typed
    // after the page was built; the copy p would be out of date. If the id is gone the result is
    // an empty byte array and n is not set.
    connect(pdf, &QPushButton::clicked, this, [this, id] {
        abrirPdf([this, id](QString &n) {
            for (const Protocolo &x : m_reg.protocolos)
                if (x.id == id) {
                    auto a = documents::pdfProtocolo(m_soporte->documento(), x, comun::fechaHoy());
                    n = a.nombre;
                    return a.bytes;
                }
            return QByteArray();
        });
    });
    auto *word = boton(u"Word"_s, u"nota"_s);
    // Same lookup as for the PDF, with the Word bytes and file name.
    connect(word, &QPushButton::clicked, this, [this, id] {
        guardarWordDe([this, id](QString &n) {
            for (const Protocolo &x : m_reg.protocolos)
                if (x.id == id) {
                    auto a = documents::wordProtocolo(m_soporte->documento(), x, comun::fechaHoy());
                    n = a.nombre;
                    return a.bytes;
                }
            return QByteArray();
        });
    });
    auto *excel = boton(u"Excel terreno"_s, u"hoja-calculo"_s);
    excel->setToolTip(u"Planilla Excel para imprimir y marcar en terreno"_s);
    // Unlike the other two exports, this one saves the file itself and reports the outcome, since
    // the generator can fail before there is anything to save.
    connect(excel, &QPushButton::clicked, this, [this, id] {
        for (const Protocolo &x : m_reg.protocolos) {
            if (x.id != id)
                continue;
            const auto a = documents::excelProtocolo(m_soporte->documento(), x, comun::fechaHoy());
            // With no workbook there is nothing to save, so the handler reports it and stops
            // before the save step.
            if (!a) {
                mostrarToast(window(), u"No se pudo exportar"_s, TipoToast::Falla);
                return;
            }
            // The result callback may run after the view has been destroyed. QPointer becomes null
            // in that case and the callback returns, where a captured this would dangle.
            QPointer<VistaCalidad> yo(this);
            guardarArchivo(window(), a->bytes, a->nombre, documents::FormatoReporte::Excel,
                           [yo](const ResultadoGuardado &r) {
                               if (!yo)
                                   return;
                               // The result has two levels. A failed r shows the error toast, a
                               // successful one holding a value confirms the save, and a
                               // successful one without a value shows no message, because no file
                               // was written.
                               if (!r)
                                   mostrarToast(yo->window(), u"No se pudo guardar el archivo"_s,
                                                TipoToast::Falla);
                               else if (r->has_value())
                                   yo->aviso(u"Planilla Excel de terreno guardada ✓"_s);
                           });
        }
    });
    ed.botones->addWidget(pdf);
    ed.botones->addWidget(word);
    ed.botones->addWidget(excel);
    // Labels go in the even rows and their fields in the row below, in two columns. The title
    // spans both, so its label is in row 2 and its field in row 3.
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
    g->addWidget(etiquetaPlana(u"Título"_s, u"suave"_s), 2, 0, 1, 2);
    g->addWidget(
        campoTexto(p.titulo, u"Recepción de enfierradura, hormigonado…"_s,
                   [cambiar](const QString &s) { cambiar([&](Protocolo &x) { x.titulo = s; }); }),
        3, 0, 1, 2);
    g->addWidget(etiquetaPlana(u"Partida"_s, u"suave"_s), 4, 0);
    // No rebuild here, in contrast to the risk matrix: this form has no free-text field that
    // depends on the work item.
    g->addWidget(selectorPartida(m_soporte->documento(), p.partidaId, u"—"_s,
                                 [cambiar](std::optional<QString> pid) {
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
    // Five headers, five widths and five cells per row, in the same order; the description has
    // width 0.
    TablaWidgets t = tablaWidgets({u"N°"_s, u"Punto de verificación"_s, u"Criterio de aceptación"_s,
                                   u"Resultado"_s, QString()},
                                  {28, 0, 180, 120, 28}, 640);
    // The number is the position in the list and is not stored. Deleting point 2 of 3 makes the
    // old point 3 appear as 2 after the rebuild.
    int n = 0;
    for (const ItemProtocolo &it : p.items) {
        const QString iid = it.id;
        // Builds on cambiar to reach one level deeper: first the protocol by its id, then the
        // point by iid. f runs when both are found. Both ids are held by value, because the
        // handlers outlive the loop and the reference it.
        auto cambiarItem = [cambiar, iid](auto f, bool rehacer = false) {
            cambiar(
                [&](Protocolo &x) {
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
                    // The cast relies on textosResultado listing the results in the order of the
                    // enum.
                    cambiarItem([&](ItemProtocolo &y) { y.resultado = ResultadoItem(i); }, true);
                },
                120),
            botonBorrar([cambiar, iid] {
                // Uses cambiar and not cambiarItem, because removing a point changes the
                // protocol's list and not the point itself.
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
    connect(mas, &QPushButton::clicked, this, [cambiar] {
        // The point goes to the end of the list, and the rebuild gives it its row and number.
        cambiar([](Protocolo &x) { x.items.append(nuevoItemProtocolo()); }, true);
    });
    auto *fm = new QHBoxLayout;
    fm->addWidget(mas);
    fm->addStretch();
    ed.cuerpo->addLayout(fm);
    // Labels in row 0 and fields in row 1, with the contractor on the left and the inspector on
    // the right. Both store plain names in the protocol.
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
    // Stored as it is typed, without a rebuild that would interrupt the text.
    ed.cuerpo->addWidget(areaTexto(p.observaciones, 3, [cambiar](const QString &s) {
        cambiar([&](Protocolo &x) { x.observaciones = s; });
    }));
    // The editor takes the remaining width, as the list has a fixed one. Top alignment keeps the
    // shorter card from being stretched to the height of the other.
    h->addWidget(ed.marco, 1, Qt::AlignTop);
    return w;
}

// Builds the procedures tab with the same list and editor layout as the protocols tab, but with
// its own selection in m_procedimiento and m_procedimientoElegido. Choosing a procedure thus does
// not disturb the chosen protocol.
QWidget *VistaCalidad::paginaProcedimientos()
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(12);
    const Procedimiento *actual = nullptr;
    for (const Procedimiento &p : m_reg.procedimientos)
        if (p.id == m_procedimiento)
            actual = &p;
    // The first procedure is shown until the user makes a choice. After that, an id without a
    // match leaves the editor empty.
    if (!actual && !m_procedimientoElegido && !m_reg.procedimientos.isEmpty())
        actual = &m_reg.procedimientos.first();

    Tarjeta lista = tarjeta(u"Procedimientos"_s);
    lista.marco->setFixedWidth(280);
    auto *nuevo = boton(u"Nuevo"_s, u"mas"_s, true);
    nuevo->setObjectName(u"nuevoProcedimiento"_s);
    connect(nuevo, &QPushButton::clicked, this, [this] {
        // Created outside the edit so that its id is already the selection when editar rebuilds
        // the page.
        const Procedimiento p = nuevoProcedimiento();
        m_procedimiento = p.id;
        m_procedimientoElegido = true;
        editar([&](RegistroCalidad &r) { r.procedimientos.append(p); }, true);
    });
    lista.botones->addWidget(nuevo);
    if (m_reg.procedimientos.isEmpty())
        lista.cuerpo->addWidget(
            etiquetaPlana(u"Crea un procedimiento constructivo."_s, u"suave"_s));
    for (const Procedimiento &p : m_reg.procedimientos) {
        auto *item = new QPushButton;
        item->setObjectName(u"itemProcedimiento"_s);
        item->setFlat(true);
        item->setCheckable(true);
        item->setChecked(actual && actual->id == p.id);
        item->setCursor(Qt::PointingHandCursor);
        auto *iv = new QGridLayout(item);
        iv->setContentsMargins(8, 6, 4, 6);
        iv->addWidget(etiquetaPlana(p.codigo.isEmpty() ? u"s/código"_s : p.codigo), 0, 0);
        // Clearing the selection comes first, because the rebuild inside editar decides with it
        // what to show. This grid has two columns, one fewer than the protocol entries, as there
        // is no result badge.
        iv->addWidget(botonBorrar([this, id = p.id] {
                          if (m_procedimiento == id)
                              m_procedimiento.clear();
                          editar(
                              [&](RegistroCalidad &r) {
                                  r.procedimientos.removeIf(
                                      [&](const Procedimiento &x) { return x.id == id; });
                              },
                              true);
                      }),
                      0, 1);
        auto *t = new EtiquetaRecortada(p.titulo.isEmpty() ? u"(sin título)"_s : p.titulo);
        t->setProperty("clase", u"suave"_s);
        iv->addWidget(t, 1, 0, 1, 2);
        iv->setColumnStretch(0, 1);
        // As in the protocol list, the button does not take its height from the inner layout.
        item->setMinimumHeight(iv->sizeHint().height());
        connect(item, &QPushButton::clicked, this, [this, id = p.id] {
            m_procedimiento = id;
            m_procedimientoElegido = true;
            reconstruir();
        });
        lista.cuerpo->addWidget(item);
    }
    h->addWidget(lista.marco, 0, Qt::AlignTop);
    if (!actual) {
        h->addWidget(tarjetaVacia(u"Selecciona un procedimiento"_s, u"O crea uno nuevo."_s), 1,
                     Qt::AlignTop);
        return w;
    }
    // Copied for the initial values of the form, so that building it does not rely on the pointer
    // into the list.
    const Procedimiento p = *actual;
    const QString id = p.id;
    // Takes no rebuild flag: the fields of this form are plain texts, and none of them adds or
    // removes widgets. An id that no longer exists leaves the registry's procedures unchanged.
    auto cambiar = [this, id](auto f) {
        editar([&](RegistroCalidad &reg) {
            for (Procedimiento &x : reg.procedimientos)
                if (x.id == id)
                    f(x);
        });
    };
    Tarjeta ed = tarjeta(u"Procedimiento "_s + p.codigo);
    auto *pdf = boton(u"Vista previa PDF"_s, u"documento-check"_s);
    // Searches by id when the export runs, to include the latest text. A procedure that is no
    // longer there yields an empty byte array.
    connect(pdf, &QPushButton::clicked, this, [this, id] {
        abrirPdf([this, id](QString &n) {
            for (const Procedimiento &x : m_reg.procedimientos)
                if (x.id == id) {
                    auto a
                        = documents::pdfProcedimiento(m_soporte->documento(), x, comun::fechaHoy());
                    n = a.nombre;
                    return a.bytes;
                }
            return QByteArray();
        });
    });
    auto *word = boton(u"Word"_s, u"nota"_s);
    // Follows the PDF path, and n again carries the suggested file name out of the callback.
    connect(word, &QPushButton::clicked, this, [this, id] {
        guardarWordDe([this, id](QString &n) {
            for (const Procedimiento &x : m_reg.procedimientos)
                if (x.id == id) {
                    auto a = documents::wordProcedimiento(m_soporte->documento(), x,
                                                          comun::fechaHoy());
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
    // Describes each long text by its label, its height in lines and the member that stores it. A
    // further text section needs one more entry here and no new handler; the order of the list is
    // the order on the page.
    const QList<std::tuple<QString, int, QString Procedimiento::*>> areas{
        {u"Objetivo"_s, 3, &Procedimiento::objetivo},
        {u"Alcance"_s, 3, &Procedimiento::alcance},
        {u"Desarrollo"_s, 6, &Procedimiento::desarrollo},
        {u"Controles de calidad"_s, 3, &Procedimiento::controles},
        {u"Registros"_s, 3, &Procedimiento::registros}};
    // campo is captured by value because the list of areas is destroyed when the method returns,
    // while the handlers live on with the widgets. The same member pointer reads the initial text
    // from p and writes the change into the registry.
    for (const auto &[nombre, lineas, campo] : areas) {
        ed.cuerpo->addWidget(etiquetaPlana(nombre, u"suave"_s));
        ed.cuerpo->addWidget(areaTexto(p.*campo, lineas, [cambiar, campo](const QString &s) {
            cambiar([&](Procedimiento &x) { x.*campo = s; });
        }));
    }
    h->addWidget(ed.marco, 1, Qt::AlignTop);
    return w;
}

// Builds the non-conformities tab as one table sorted by number. At most one entry is meant to be
// unfolded, the one named by m_ncAbierta, and its photo panel is inserted as an extra row below
// its own.
QWidget *VistaCalidad::paginaNc()
{
    Tarjeta tj = tarjeta(u"Registro de no conformidades"_s);
    auto *nueva = boton(u"Nueva NC"_s, u"mas"_s, true);
    nueva->setObjectName(u"nuevaNc"_s);
    connect(nueva, &QPushButton::clicked, this, [this] {
        // The new entry is created inside the edit with the registry at hand, before it is
        // appended, and with a timestamp taken at the click.
        const QDateTime t = ahora();
        editar([&](RegistroCalidad &r) { r.noConformidades.append(nuevaNoConformidad(r, t)); },
               true);
    });
    tj.botones->addWidget(nueva);
    botonesDocumento(
        tj.botones, u"Vista previa PDF"_s,
        [this] { return documents::pdfNoConformidades(m_soporte->documento(), comun::fechaHoy()); },
        [this] {
            return documents::wordNoConformidades(m_soporte->documento(), comun::fechaHoy());
        });
    // Without entries the card keeps its buttons, so the first one can still be added.
    if (m_reg.noConformidades.isEmpty()) {
        tj.cuerpo->addWidget(etiquetaPlana(
            u"Sin no conformidades. Registra la primera con “Nueva NC”."_s, u"suave"_s));
        return tj.marco;
    }
    // Sorts a copy, so displaying the table does not alter the stored order. The sort is stable:
    // entries numbered 3, 1, 2 are shown as 1, 2, 3, and two with the same number keep their
    // stored order.
    QList<NoConformidad> ordenadas = m_reg.noConformidades;
    std::stable_sort(
        ordenadas.begin(), ordenadas.end(),
        [](const NoConformidad &a, const NoConformidad &b) { return a.numero < b.numero; });
    // Nine columns, a count that the photo panel further down repeats as its span. Adding a column
    // means changing the headers, the widths, the cells and that span.
    TablaWidgets t = tablaWidgets({u"N°"_s, u"Fecha"_s, u"Partida"_s, u"Descripción"_s, u"Causa"_s,
                                   u"Acción correctiva"_s, u"Estado"_s, u"Evidencias"_s, QString()},
                                  {40, 120, 170, 0, 150, 170, 110, 90, 28}, 1120);
    const budget::Presupuesto &doc = m_soporte->documento();
    const ColoresTema &c = coloresActuales();
    for (const NoConformidad &nc : ordenadas) {
        // nc refers to the local sorted copy, which is gone once the page is built. The handlers
        // therefore keep the id and search in the registry.
        const QString id = nc.id;
        // Finds the entry by id at the time of the edit. None of the row's fields request a
        // rebuild: the one derived value, the closing date, is not shown in this table.
        auto cambiar = [this, id](auto f, bool rehacer = false) {
            editar(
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
        // The pressed look follows m_ncAbierta and not the click itself, so after a rebuild the
        // button matches the panel that is open.
        fotos->setChecked(m_ncAbierta == id);
        fotos->setIcon(icono(u"imagen"_s, c.texto));
        fotos->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // With no photos just the icon is shown, instead of a zero.
        fotos->setText(nc.evidencias.isEmpty() ? QString() : QString::number(nc.evidencias.size()));
        fotos->setToolTip(u"Fotos de evidencia"_s);
        connect(fotos, &QToolButton::clicked, this, [this, id] { alternarEvidencias(id); });
        const QString hoy = comun::hoyISO(ahora());
        // The cells follow the nine headers. The status labels must keep the numeric order of
        // EstadoNc, since the index is cast to that enum.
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
                [cambiar, hoy](int i) {
                    cambiar([&](NoConformidad &x) {
                        const EstadoNc nuevo = EstadoNc(i);
                        // Compares the new status with the old one, still held in x.estado, so the
                        // assignment has to come last. Going from Abierta to Cerrada sets the
                        // date, choosing Cerrada again keeps the existing one, and moving to
                        // EnProceso clears it.
                        if (nuevo == EstadoNc::Cerrada && x.estado != EstadoNc::Cerrada)
                            x.fechaCierre = hoy;
                        else if (nuevo != EstadoNc::Cerrada)
                            x.fechaCierre.clear();
                        x.estado = nuevo;
                    });
                },
                110),
            fotos,
            botonBorrar([this, id] {
                // Forgets the open panel before the edit, so that the rebuild does not look for
                // one belonging to a deleted entry.
                if (m_ncAbierta == id)
                    m_ncAbierta.clear();
                editar(
                    [&](RegistroCalidad &reg) {
                        reg.noConformidades.removeIf(
                            [&](const NoConformidad &x) { return x.id == id; });
                    },
                    true);
            }),
        });
        // The counter is advanced before it is used: if filas is 3, the panel goes to row 4 and
        // filas stays at 4, so the panel is counted as a row for the entries that follow.
        if (m_ncAbierta == id) {
            ++t.filas;
            t.grilla->addWidget(panelEvidencias(nc), t.filas, 0, 1, 9);
        }
    }
    tj.cuerpo->addWidget(t.widget);
    return tj.marco;
}

// Builds the photo panel of one entry: a header with the count, the progress text and the add
// button, then a grid of cards. nc is read during construction alone; the handlers keep ids, since
// the caller passes an element of a temporary list.
QWidget *VistaCalidad::panelEvidencias(const NoConformidad &nc)
{
    auto *panel = new QFrame;
    panel->setObjectName(u"panelEvidencias"_s);
    // The selector by object name limits the background to this frame; without it the cards and
    // labels inside would inherit the style. It must match the name set just above.
    panel->setStyleSheet(u"#panelEvidencias { background: %1; border-radius: 10px; }"_s.arg(
        coloresActuales().superficie2.name()));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(12, 10, 12, 12);
    auto *cab = new QHBoxLayout;
    cab->addWidget(etiquetaPlana(u"Evidencias de la NC N° %1 — %2 foto(s)"_s.arg(nc.numero).arg(
                       nc.evidencias.size())),
                   1);
    // Kept in a member so that the progress text can be changed from outside this method. Each new
    // panel points it at its own label, starting with the processing text if photos are still
    // being handled.
    m_avanceFotos = etiquetaPlana(m_fotos && procesandoFotos() ? u"Procesando fotos…"_s : QString(),
                                  u"suave"_s);
    m_avanceFotos->setObjectName(u"avanceFotos"_s);
    cab->addWidget(m_avanceFotos);
    auto *agregar = boton(u"Agregar fotos"_s, u"subir"_s, true);
    agregar->setObjectName(u"agregarFotos"_s);
    // Disabled while a batch is in progress, so a second one cannot be started from this button.
    agregar->setEnabled(!procesandoFotos());
    const QString id = nc.id;
    connect(agregar, &QPushButton::clicked, this, [this, id] {
        // Several files can be picked at once. Cancelling the dialog gives an empty list, so
        // agregarFotos must accept one.
        const QStringList rutas = QFileDialog::getOpenFileNames(
            window(), u"Agregar fotos"_s, QString(),
            u"Imágenes (*.jpg *.jpeg *.png *.webp *.gif *.bmp *.heic);;Todos los archivos (*)"_s);
        agregarFotos(id, rutas);
    });
    cab->addWidget(agregar);
    v->addLayout(cab);
    // The panel without photos ends after its header, which already offers the button to add them.
    if (nc.evidencias.isEmpty()) {
        v->addWidget(etiquetaPlana(
            u"Sin fotos. Usa “Agregar fotos” para adjuntar la evidencia del hallazgo."_s,
            u"suave"_s));
        return panel;
    }
    auto *g = new QGridLayout;
    g->setSpacing(10);
    int i = 0;
    for (const Evidencia &e : nc.evidencias) {
        const QString eid = e.id;
        // Edits one photo through two nested searches, the entry by id and the photo by eid. If
        // either has been deleted in the meantime, f does not run.
        auto cambiar = [this, id, eid](auto f, bool rehacer = false) {
            editar(
                [&](RegistroCalidad &reg) {
                    for (NoConformidad &x : reg.noConformidades)
                        if (x.id == id)
                            for (Evidencia &y : x.evidencias)
                                if (y.id == eid)
                                    f(y);
                },
                rehacer);
        };
        auto *card = new QFrame;
        card->setProperty("clase", u"tarjeta"_s);
        card->setMinimumWidth(180);
        auto *cv = new QVBoxLayout(card);
        cv->setContentsMargins(8, 8, 8, 8);
        // The thumbnail holds its own decoded image, so it does not depend on e once it has been
        // created.
        cv->addWidget(new Miniatura(e.img));
        // The date of the photo and the date of the finding are separate fields, each with its own
        // handler; changing one leaves the other as it was.
        auto *fechas = new QGridLayout;
        fechas->addWidget(etiquetaPlana(u"Foto"_s, u"suave"_s), 0, 0);
        fechas->addWidget(campoFecha(e.fechaFoto,
                                     [cambiar](const QString &s) {
                                         cambiar([&](Evidencia &y) { y.fechaFoto = s; });
                                     }),
                          0, 1);
        fechas->addWidget(etiquetaPlana(u"Hallazgo"_s, u"suave"_s), 1, 0);
        fechas->addWidget(campoFecha(e.fechaHallazgo,
                                     [cambiar](const QString &s) {
                                         cambiar([&](Evidencia &y) { y.fechaHallazgo = s; });
                                     }),
                          1, 1);
        cv->addLayout(fechas);
        cv->addWidget(campoTexto(e.nota, u"Nota / descripción"_s, [cambiar](const QString &s) {
            cambiar([&](Evidencia &y) { y.nota = s; });
        }));
        auto *quitar = boton(u"Quitar"_s, u"basura"_s);
        // Calls editar directly, because the photo is removed from its entry's list and not
        // modified. The rebuild also updates the photo count in the header and on the row's
        // button.
        connect(quitar, &QPushButton::clicked, this, [this, id, eid] {
            editar(
                [&](RegistroCalidad &reg) {
                    for (NoConformidad &x : reg.noConformidades)
                        if (x.id == id)
                            x.evidencias.removeIf([&](const Evidencia &y) { return y.id == eid; });
                },
                true);
        });
        cv->addWidget(quitar);
        // Four cards per row: the sixth photo has i = 5 and goes to row 1, column 1.
        g->addWidget(card, i / 4, i % 4);
        ++i;
    }
    v->addLayout(g);
    return panel;
}

} // namespace zarvo::ui

#include "ui/apu/dialogo_unificar.h"

#include "core/budget/numero_campo.h"
#include "core/budget/sesion_editor.h"
#include "core/comun/formato.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/dialogo_modal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

// `refrescar` already calls `documento` from here, so it must be callable when the dialog is
// built: an empty `std::function` would throw. `unificar` is not called until a button is used.
DialogoUnificar::DialogoUnificar(Documento documento, Unificar unificar, QWidget *parent)
    : QWidget(parent)
    , m_documento(std::move(documento))
    , m_unificar(std::move(unificar))
    , m_contenido(new QVBoxLayout(this))
{
    m_contenido->setContentsMargins(0, 0, 0, 0);
    m_contenido->setSpacing(10);
    refrescar();
}

DialogoUnificar *DialogoUnificar::abrir(QWidget *sobre, Documento documento, Unificar unificar,
                                        std::function<void()> alCerrar)
{
    auto *d = new DialogoModal(sobre, u"Recursos del proyecto — unificar precios"_s);
    auto *cuerpo = new DialogoUnificar(std::move(documento), std::move(unificar));
    d->setCuerpo(cuerpo);
    d->setAncho(760);
    // `alCerrar` is empty by default, and calling an empty `std::function` throws, so it is
    // connected only when it holds something. The connection is made before `abrir` so that no
    // close can go by unheard.
    if (alCerrar)
        connect(d, &DialogoModal::cerrado, d, alCerrar);
    d->abrir();
    return cuerpo;
}

// Both callbacks keep a reference to `sesion`, which must therefore outlive the dialog; `aviso` is
// copied. The notice comes after the change has been handed to the session.
DialogoUnificar *DialogoUnificar::abrirEnEditor(QWidget *sobre, budget::SesionEditor &sesion,
                                                std::function<void(const QString &)> aviso)
{
    return abrir(
        sobre, [&sesion] { return sesion.documento(); },
        [&sesion, aviso](const QString &nombre, const QString &unidad, double precio) {
            sesion.aplicarCambio([&](budget::Presupuesto &doc) {
                budget::unificarPrecio(doc, nombre, unidad, precio);
            });
            if (aviso)
                aviso(u"Precio unificado: "_s + nombre + u" ✓"_s);
        });
}

void DialogoUnificar::refrescar()
{
    // Se rehace todo el contenido: son pocas filas y cambian con cada unificación.
    while (QLayoutItem *it = m_contenido->takeAt(0)) {
        // `takeAt` gives up the layout item but does not destroy the widget, so each is released
        // separately. The widget waits for `deleteLater` because this can run inside the click of
        // a button that lives in it; deleting it at once would destroy the sender during its own
        // signal.
        if (QWidget *w = it->widget())
            w->deleteLater();
        delete it;
    }
    // The old table is now waiting for deletion. Null is also the final state when nothing
    // differs, and `unificarFila` relies on it.
    m_tabla = nullptr;
    const QList<budget::RecursoDelProyecto> todos = budget::recursosDelProyecto(m_documento());
    m_difieren.clear();
    for (const auto &r : todos)
        if (r.difiere)
            m_difieren.append(r);
    // With 12 resources of which 3 differ, the summary shows 3 and 9.
    const qsizetype consistentes = todos.size() - m_difieren.size();
    const ColoresTema &c = coloresActuales();

    auto *linea = new QWidget;
    auto *h = new QHBoxLayout(linea);
    h->setContentsMargins(0, 0, 0, 0);
    auto *resumen = new QLabel(
        u"<b style=\"color:%1\">%2</b> recursos con diferencias de precio · "
        "<b>%3</b> consistentes"_s.arg((m_difieren.isEmpty() ? c.positivo : c.aviso).name())
            .arg(m_difieren.size())
            .arg(consistentes));
    resumen->setObjectName(u"resumenUnificar"_s);
    resumen->setTextFormat(Qt::RichText); // solo cifras
    h->addWidget(resumen, 1);
    // Without differences there is no minimum or maximum to apply, so the two bulk buttons are not
    // created.
    if (!m_difieren.isEmpty()) {
        auto *minimo = new QPushButton(u"Todos al mínimo"_s);
        minimo->setObjectName(u"todosMinimo"_s);
        auto *maximo = new QPushButton(u"Todos al máximo"_s);
        maximo->setObjectName(u"todosMaximo"_s);
        maximo->setProperty("clase", u"primario"_s);
        connect(minimo, &QPushButton::clicked, this, [this] { todosAl(false); });
        connect(maximo, &QPushButton::clicked, this, [this] { todosAl(true); });
        h->addWidget(minimo);
        h->addWidget(maximo);
    }
    m_contenido->addWidget(linea);

    if (m_difieren.isEmpty()) {
        auto *ok = new QWidget;
        ok->setObjectName(u"preciosConsistentes"_s);
        auto *v = new QVBoxLayout(ok);
        v->setContentsMargins(0, 24, 0, 24);
        auto *disco = new QLabel;
        disco->setFixedSize(48, 48);
        disco->setAlignment(Qt::AlignCenter);
        // An alpha of 40 out of 255 is about 16 % opacity. The color is written as `HexArgb`
        // because the default `name()` drops the alpha and would paint a solid disc.
        QColor tinte = c.positivo;
        tinte.setAlpha(40);
        disco->setStyleSheet(
            u"background:%1;border-radius:24px;"_s.arg(tinte.name(QColor::HexArgb)));
        disco->setPixmap(pixmapIcono(u"check"_s, c.positivo, 24, devicePixelRatioF()));
        v->addWidget(disco, 0, Qt::AlignHCenter);
        auto *titulo = new QLabel(u"Precios consistentes"_s);
        titulo->setProperty("clase", u"titulo"_s);
        v->addWidget(titulo, 0, Qt::AlignHCenter);
        auto *texto = new QLabel(
            u"Todos los recursos usados en los APU del proyecto tienen un precio uniforme."_s);
        texto->setProperty("clase", u"suave"_s);
        v->addWidget(texto, 0, Qt::AlignHCenter);
        m_contenido->addWidget(ok);
        // Leaves before the table is created, so `tabla()` returns null in this state.
        return;
    }

    m_tabla = new QTableWidget(int(m_difieren.size()), 5);
    m_tabla->setObjectName(u"tablaUnificar"_s);
    m_tabla->setHorizontalHeaderLabels(
        {u"Recurso"_s, u"Unid"_s, u"APUs"_s, u"Mín – Máx"_s, u"Unificar a"_s});
    m_tabla->verticalHeader()->hide();
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setWordWrap(false);
    auto *cab = m_tabla->horizontalHeader();
    cab->setSectionResizeMode(0, QHeaderView::Stretch);
    // Indexed by column. The 0 only fills the place of the name column, which stretches and is
    // skipped by the loop.
    const int anchos[] = {0, 50, 54, 140, 180};
    for (int col = 1; col < 5; ++col) {
        cab->setSectionResizeMode(col, QHeaderView::Fixed);
        m_tabla->setColumnWidth(col, anchos[col]);
    }
    for (int col : {0, 1, 4})
        m_tabla->horizontalHeaderItem(col)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int col = 2; col < 4; ++col)
        m_tabla->horizontalHeaderItem(col)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tabla->verticalHeader()->setDefaultSectionSize(34);
    const QIcon alerta = icono(u"alerta"_s, c.aviso);
    for (int f = 0; f < m_difieren.size(); ++f) {
        const auto &r = m_difieren.at(f);
        auto *nombre = new QTableWidgetItem(alerta, r.nombre);
        nombre->setToolTip(r.nombre);
        m_tabla->setItem(f, 0, nombre);
        m_tabla->setItem(f, 1, new QTableWidgetItem(r.unidad));
        auto *apus = new QTableWidgetItem(QString::number(r.apus));
        apus->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tabla->setItem(f, 2, apus);
        auto *rango = new QTableWidgetItem(comun::formatearMonto(r.min) + u" – "_s
                                           + comun::formatearMonto(r.max));
        rango->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rango->setForeground(c.aviso);
        m_tabla->setItem(f, 3, rango);

        auto *celda = new QWidget;
        auto *hc = new QHBoxLayout(celda);
        hc->setContentsMargins(2, 1, 2, 1);
        auto *campo = new CampoNumero;
        campo->setObjectName(u"precioUnificar_"_s + QString::number(f));
        campo->setFixedWidth(96);
        campo->setAlignment(Qt::AlignRight);
        // The field starts at the highest price, so pressing the button without typing unifies to
        // the maximum.
        campo->setValor(r.max);
        auto *boton = new QPushButton(u"Unificar"_s);
        boton->setObjectName(u"unificar_"_s + QString::number(f));
        // Un campo en blanco pondría $0 en todas las filas: sin precio no se unifica.
        connect(campo, &QLineEdit::textChanged, boton,
                [boton](const QString &t) { boton->setEnabled(!t.trimmed().isEmpty()); });
        // The row is captured as a number. It stays right because a refresh replaces the table and
        // `m_difieren` in the same pass.
        connect(boton, &QPushButton::clicked, this, [this, f] { unificarFila(f); });
        hc->addWidget(campo);
        hc->addWidget(boton);
        m_tabla->setCellWidget(f, 4, celda);
    }
    // Uses the 34 pixel row height set above plus 40 for the header: 3 rows give 142, while 12
    // rows would give 448 and are held at 420, leaving the rest to scrolling.
    m_tabla->setMinimumHeight(std::min(420, 40 + 34 * int(m_difieren.size())));
    m_contenido->addWidget(m_tabla, 1);
}

// Sends each resource to its own maximum or minimum, not to a common price. The loop walks a copy,
// so a callback that ends up refreshing the dialog cannot change the list under it. The document
// is read again once at the end, not after each resource.
void DialogoUnificar::todosAl(bool maximo)
{
    // Cada recurso es un cambio aparte, con su propio aviso.
    const QList<budget::RecursoDelProyecto> lista = m_difieren;
    for (const auto &r : lista)
        m_unificar(r.nombre, r.unidad, maximo ? r.max : r.min);
    refrescar();
}

// Public, so it checks the row and the blank text itself instead of relying on the disabled
// button. The price comes from what the field shows at that moment.
void DialogoUnificar::unificarFila(int fila)
{
    if (!m_tabla || fila < 0 || fila >= m_difieren.size())
        return;
    auto *campo = m_tabla->cellWidget(fila, 4)->findChild<CampoNumero *>();
    if (!campo || campo->text().trimmed().isEmpty())
        return;
    // A copy, not a reference: `refrescar` clears `m_difieren`, and the callback receives the name
    // and unit by reference.
    const auto r = m_difieren.at(fila);
    m_unificar(r.nombre, r.unidad, budget::leerNumeroEsCl(campo->text()));
    refrescar();
}

} // namespace zarvo::ui

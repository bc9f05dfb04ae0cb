/*
 * Lists the resource families with their counts and lets the user rename, merge or delete them.
 * Renaming and merging share one path, renombrar: a merge is a rename to a name that already
 * exists. After a change the catalogue is updated, a rebuild of the table is queued and
 * familiasCambiadas is emitted. The rebuild has to wait because it destroys the very field,
 * selector or button whose signal is being handled.
 */
#include "ui/apu/dialogo_familias.h"

#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/dialogo_modal.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// Con cientos de familias, cada selector se llena recién al abrirlo.
class SelectorFusion : public QComboBox
{
public:
    SelectorFusion(QStringList otras, QWidget *parent = nullptr)
        : QComboBox(parent)
        , m_otras(std::move(otras))
    {
        addItem(u"Fusionar en…"_s);
    }
    // A count of 1 means that just the placeholder is present, which serves as the "not filled
    // yet" mark and prevents duplicates on later openings. With 300 families this avoids creating
    // 300 × 299 = 89,700 items up front.
    void llenar()
    {
        if (count() == 1)
            addItems(m_otras);
    }
    void showPopup() override
    {
        llenar();
        QComboBox::showPopup();
    }

private:
    QStringList m_otras;
};

} // namespace

DialogoFamilias::DialogoFamilias(apu::Catalogos &catalogos, bool manoObra, QWidget *parent)
    : QWidget(parent)
    , m_catalogos(catalogos)
    , m_manoObra(manoObra)
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *ayuda = new QLabel(u"Renombra una familia escribiendo su nuevo nombre (Enter). "
                             "<b>Fusionar / mover a</b> reasigna todos sus recursos a otra "
                             "familia. <b>Borrar</b> mueve sus recursos a “Sin clasificar”."_s);
    ayuda->setTextFormat(Qt::RichText);
    ayuda->setWordWrap(true);
    v->addWidget(ayuda);

    m_tabla = new QTableWidget(0, 4);
    m_tabla->setObjectName(u"tablaFamilias"_s);
    m_tabla->setHorizontalHeaderLabels(
        {u"Familia (edítala para renombrar)"_s, u"Recursos"_s, u"Fusionar / mover a"_s, {}});
    m_tabla->verticalHeader()->hide();
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *cab = m_tabla->horizontalHeader();
    cab->setSectionResizeMode(0, QHeaderView::Stretch);
    // Widths by column index. The first value is a filler, since column 0 stretches and the loop
    // starts at 1.
    const int anchos[] = {0, 78, 190, 40};
    for (int c = 1; c < 4; ++c) {
        cab->setSectionResizeMode(c, QHeaderView::Fixed);
        m_tabla->setColumnWidth(c, anchos[c]);
    }
    m_tabla->verticalHeader()->setDefaultSectionSize(32);
    m_tabla->setMinimumHeight(380);
    v->addWidget(m_tabla, 1);
    llenar();
}

DialogoFamilias *DialogoFamilias::abrir(QWidget *sobre, apu::Catalogos &catalogos, bool manoObra)
{
    auto *d = new DialogoModal(sobre, u"Gestionar familias"_s);
    auto *cuerpo = new DialogoFamilias(catalogos, manoObra);
    d->setCuerpo(cuerpo);
    d->setAncho(640);
    d->abrir();
    return cuerpo;
}

void DialogoFamilias::renombrar(const QString &de, const QString &a)
{
    // editingFinished also fires when a field loses focus unchanged, so an equal name must end
    // here; otherwise merely moving between fields would rebuild the table. A blank name is
    // ignored too.
    if (a.trimmed().isEmpty() || a.trimmed() == de)
        return;
    m_catalogos.renombrarFamilia(de, a);
    // El campo que disparó el cambio puede estar en plena señal: se rehace después.
    QMetaObject::invokeMethod(
        this, [this] { llenar(); }, Qt::QueuedConnection);
    // Listeners run before the queued rebuild, so at this moment the catalogue is up to date but
    // the table still shows the old rows.
    emit familiasCambiadas();
}

void DialogoFamilias::borrar(const QString &familia)
{
    m_catalogos.borrarFamilia(familia);
    QMetaObject::invokeMethod(
        this, [this] { llenar(); }, Qt::QueuedConnection);
    emit familiasCambiadas();
}

// Rebuilds the table from the catalogue's current counts. Dropping to zero rows also destroys the
// cell widgets, so it must not run directly from one of their signals.
void DialogoFamilias::llenar()
{
    const QList<apu::ConteoFamilia> conteo = m_catalogos.contarPorFamilia(m_manoObra);
    QStringList nombres;
    for (const auto &c : conteo)
        nombres.append(c.familia);
    // The empty state joins the four cells of row 0; without removing that span, the first family
    // could be stretched across the whole table.
    m_tabla->clearSpans();
    m_tabla->setRowCount(0);
    if (conteo.isEmpty()) {
        m_tabla->setRowCount(1);
        auto *vacio = new QTableWidgetItem(u"No hay familias."_s);
        vacio->setTextAlignment(Qt::AlignCenter);
        m_tabla->setItem(0, 0, vacio);
        m_tabla->setSpan(0, 0, 1, 4);
        return;
    }
    m_tabla->setRowCount(int(conteo.size()));
    const ColoresTema &col = coloresActuales();
    for (int f = 0; f < conteo.size(); ++f) {
        const QString familia = conteo.at(f).familia;
        auto *nombre = new QLineEdit(familia);
        nombre->setObjectName(u"familia_"_s + QString::number(f));
        // The name is captured by value as it was when the row was built, so renombrar receives
        // the old name next to whatever the field now contains.
        auto aplicar = [this, nombre, familia] {
            renombrar(familia, nombre->text());
        };
        connect(nombre, &QLineEdit::editingFinished, this, aplicar);
        m_tabla->setCellWidget(f, 0, nombre);
        auto *n = new QTableWidgetItem(QString::number(conteo.at(f).n));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tabla->setItem(f, 1, n);
        QStringList otras = nombres;
        // nombres follows the order of conteo, so index f is this row's own family. With A, B and
        // C, the selector for B offers A and C.
        otras.removeAt(f);
        auto *fusion = new SelectorFusion(otras);
        fusion->setObjectName(u"fusion_"_s + QString::number(f));
        connect(fusion, &QComboBox::activated, this, [this, fusion, familia](int i) {
            // Index 0 is the "Fusionar en…" placeholder and does nothing; the family names start
            // at 1.
            if (i > 0)
                renombrar(familia, fusion->itemText(i));
        });
        m_tabla->setCellWidget(f, 2, fusion);
        // Deleting a family moves its resources to this one, so it gets no delete button itself.
        if (familia != apu::familiaSinClasificar()) {
            auto *borrarBoton = new QPushButton(icono(u"basura"_s, col.textoSuave), {});
            borrarBoton->setObjectName(u"borrar_"_s + QString::number(f));
            borrarBoton->setToolTip(u"Borrar (sus recursos pasan a Sin clasificar)"_s);
            borrarBoton->setFlat(true);
            connect(borrarBoton, &QPushButton::clicked, this, [this, familia] { borrar(familia); });
            m_tabla->setCellWidget(f, 3, borrarBoton);
        }
    }
}

} // namespace zarvo::ui

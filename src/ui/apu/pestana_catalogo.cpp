/*
 * Shows one class of the resource catalogue at a time, materials or labour, and lets the user
 * search, filter, add, edit, remove and hide its rows. The visible state comes from m_manoObra,
 * the search text, the family filter and m_editando, the key of the row being edited. refrescar()
 * redoes the counters, the families and then the table, while llenarTabla() redoes the table alone
 * when the catalogue is unchanged. Actions that change the catalogue write to m_catalogos first,
 * then call refrescar() and emit catalogoCambiado.
 */
#include "ui/apu/pestana_catalogo.h"

#include "core/budget/numero_campo.h"
#include "core/comun/formato.h"
#include "ui/apu/delegado_nombre_recurso.h"
#include "ui/apu/dialogo_familias.h"
#include "ui/apu/formulario_recurso.h"
#include "ui/apu/iconos_apu.h"
#include "ui/theme/iconos.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

// The field is created without a parent; the layout or the table cell that receives it takes
// ownership.
QLineEdit *campoTexto(const QString &marcador, const QString &nombre)
{
    auto *e = new QLineEdit;
    e->setPlaceholderText(marcador);
    e->setObjectName(nombre);
    return e;
}

QPushButton *boton(const QString &texto, const QString &nombre)
{
    auto *b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Enter guarda y Escape cancela en los campos de la fila en edición.
class TeclasEdicion : public QObject
{
public:
    TeclasEdicion(PestanaCatalogo *p)
        : QObject(p)
        , m_p(p)
    {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Saving rebuilds the table and discards the very field whose key event is being
                // filtered, so it waits until the event has finished. Returning true keeps the key
                // from also reaching the field or the dialog around it, where Escape could close
                // the window.
                QMetaObject::invokeMethod(
                    m_p, [p = m_p] { p->guardarEdicion(); }, Qt::QueuedConnection);
                return true;
            }
            if (k == Qt::Key_Escape) {
                QMetaObject::invokeMethod(
                    m_p, [p = m_p] { p->cancelarEdicion(); }, Qt::QueuedConnection);
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    PestanaCatalogo *m_p;
};

} // namespace

PestanaCatalogo::PestanaCatalogo(comun::AlmacenAjustes *almacen, QWidget *parent)
    : QWidget(parent)
    , m_catalogos(almacen ? *almacen : comun::ajustes())
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    auto *clases = new QHBoxLayout;
    // The texts stay empty here because refrescar() writes them together with the counts.
    m_claseMateriales = boton({}, u"claseMateriales"_s);
    m_claseManoObra = boton({}, u"claseManoObra"_s);
    for (QPushButton *b : {m_claseMateriales, m_claseManoObra}) {
        b->setProperty("clase", u"pestana"_s);
        b->setCheckable(true);
        clases->addWidget(b);
    }
    clases->addStretch();
    m_claseMateriales->setChecked(true);
    connect(m_claseMateriales, &QPushButton::clicked, this, [this] { setManoObra(false); });
    connect(m_claseManoObra, &QPushButton::clicked, this, [this] { setManoObra(true); });
    v->addLayout(clases);
    v->addWidget(crearBarra());

    m_tabla = new QTableWidget(0, 6);
    m_tabla->setObjectName(u"tablaCatalogo"_s);
    m_tabla->setHorizontalHeaderLabels(
        {u"Recurso"_s, u"Familia"_s, u"Unid"_s, u"Precio"_s, {}, {}});
    m_tabla->verticalHeader()->hide();
    m_tabla->setSelectionMode(QAbstractItemView::NoSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabla->setFocusPolicy(Qt::NoFocus);
    m_tabla->setWordWrap(false);
    m_tabla->setItemDelegateForColumn(0, new DelegadoNombreRecurso(m_tabla));
    auto *cab = m_tabla->horizontalHeader();
    cab->setSectionResizeMode(0, QHeaderView::Stretch);
    // The leading 0 only keeps the index equal to the column, since column 0 stretches. The fixed
    // columns add up to 484 px, so a 700 px table leaves 216 for the name.
    const int anchos[] = {0, 220, 70, 120, 37, 37};
    for (int c = 1; c < 6; ++c) {
        cab->setSectionResizeMode(c, QHeaderView::Fixed);
        m_tabla->setColumnWidth(c, anchos[c]);
    }
    for (int c = 0; c < 3; ++c)
        m_tabla->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tabla->horizontalHeaderItem(3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tabla->verticalHeader()->setDefaultSectionSize(30);
    // The pencil and the bin are plain cells, not widgets, so their clicks arrive here. In the row
    // being edited real buttons cover both cells and have their own connections.
    connect(m_tabla, &QTableWidget::cellClicked, this, [this](int fila, int col) {
        if (col == kColEditar)
            editarFila(fila);
        else if (col == kColQuitar)
            quitarFila(fila);
    });
    v->addWidget(m_tabla, 1);

    // Aviso con deshacer tras ocultar una fila incorporada.
    m_avisoOculto = new QFrame;
    m_avisoOculto->setObjectName(u"avisoOculto"_s);
    m_avisoOculto->setProperty("clase", u"tarjeta"_s);
    auto *ha = new QHBoxLayout(m_avisoOculto);
    ha->setContentsMargins(10, 4, 10, 4);
    m_textoOculto = new QLabel;
    // Resource names are free text; as plain text, a name containing something like <b> is shown
    // literally.
    m_textoOculto->setTextFormat(Qt::PlainText);
    ha->addWidget(m_textoOculto, 1);
    auto *deshacer = boton(u"Deshacer"_s, u"deshacerOcultar"_s);
    deshacer->setIcon(icono(u"deshacer"_s, coloresActuales().acento));
    connect(deshacer, &QPushButton::clicked, this, &PestanaCatalogo::deshacerOcultar);
    ha->addWidget(deshacer);
    m_avisoOculto->hide();
    m_tiempoOculto = new QTimer(this);
    m_tiempoOculto->setSingleShot(true);
    m_tiempoOculto->setInterval(8000);
    // When the time runs out only the notice goes away; the resource stays hidden and can still be
    // recovered with Mostrar ocultos.
    connect(m_tiempoOculto, &QTimer::timeout, m_avisoOculto, &QWidget::hide);
    v->addWidget(m_avisoOculto);

    m_formulario = new FormularioRecurso;
    connect(m_formulario, &FormularioRecurso::guardarPedido, this, &PestanaCatalogo::agregarNuevo);
    v->addWidget(m_formulario);
    // This has to come last, because refrescar() writes to the bar, the table and the form.
    refrescar();
}

QWidget *PestanaCatalogo::crearBarra()
{
    auto *barra = new QWidget;
    auto *h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    const QColor suave = coloresActuales().textoSuave;

    m_busqueda = campoTexto(u"Buscar material o recurso…"_s, u"busquedaRecurso"_s);
    m_busqueda->addAction(icono(u"buscar"_s, suave), QLineEdit::LeadingPosition);
    m_busqueda->setMinimumWidth(240);
    m_busqueda->setClearButtonEnabled(true);
    connect(m_busqueda, &QLineEdit::textChanged, this, &PestanaCatalogo::llenarTabla);
    h->addWidget(m_busqueda, 2);
    m_cuenta = new QLabel;
    m_cuenta->setObjectName(u"cuentaRecursos"_s);
    m_cuenta->setProperty("clase", u"suave"_s);
    h->addWidget(m_cuenta);

    m_filtroFamilia = new QComboBox;
    m_filtroFamilia->setObjectName(u"filtroFamilia"_s);
    m_filtroFamilia->setMinimumWidth(200);
    // activated fires only when the user picks an entry. Code that moves the filter with
    // setCurrentIndex has to call llenarTabla() itself.
    connect(m_filtroFamilia, &QComboBox::activated, this, &PestanaCatalogo::llenarTabla);
    h->addWidget(m_filtroFamilia, 1);

    m_nuevaFamilia = campoTexto(u"Crear familia…"_s, u"crearFamiliaCampo"_s);
    m_nuevaFamilia->addAction(icono(u"carpeta-abierta"_s, suave), QLineEdit::LeadingPosition);
    m_crearFamilia = boton(u"Crear"_s, u"crearFamilia"_s);
    m_crearFamilia->setEnabled(false);
    // This guards the button only: Enter in the field reaches crearFamilia() directly, which is
    // why the blank check is repeated there.
    connect(m_nuevaFamilia, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_crearFamilia->setEnabled(!t.trimmed().isEmpty()); });
    connect(m_nuevaFamilia, &QLineEdit::returnPressed, this, &PestanaCatalogo::crearFamilia);
    connect(m_crearFamilia, &QPushButton::clicked, this, &PestanaCatalogo::crearFamilia);
    h->addWidget(m_nuevaFamilia, 1);
    h->addWidget(m_crearFamilia);

    auto *gestionar = boton(u"Gestionar familias"_s, u"gestionarFamilias"_s);
    gestionar->setIcon(icono(u"engranaje"_s, suave));
    connect(gestionar, &QPushButton::clicked, this, &PestanaCatalogo::abrirFamilias);
    h->addWidget(gestionar);

    // Las filas ocultas se pueden volver a mostrar desde aquí.
    m_mostrarOcultos = boton({}, u"mostrarOcultos"_s);
    m_mostrarOcultos->setIcon(icono(u"refrescar"_s, suave));
    connect(m_mostrarOcultos, &QPushButton::clicked, this, [this] {
        // Counted before showing them again, since afterwards there would be nothing left to count
        // for the message.
        const qsizetype n = m_catalogos.contarOcultos(m_manoObra);
        m_catalogos.mostrarOcultos(m_manoObra);
        refrescar();
        emit catalogoCambiado();
        emit aviso(QString::number(n) + u" recurso(s) oculto(s) vuelven al maestro ✓"_s);
    });
    h->addWidget(m_mostrarOcultos);
    return barra;
}

void PestanaCatalogo::setManoObra(bool manoObra)
{
    // Both buttons are set before the early return. Clicking the class already active has just
    // unchecked its button, and this checks it again.
    m_claseMateriales->setChecked(!manoObra);
    m_claseManoObra->setChecked(manoObra);
    if (manoObra == m_manoObra)
        return;
    m_manoObra = manoObra;
    // The key belongs to a row of the class being left, so the edit is dropped.
    m_editando.clear();
    // Cambiar de clase limpia la búsqueda y el filtro de familia.
    m_busqueda->blockSignals(true);
    m_busqueda->clear();
    m_busqueda->blockSignals(false);
    // The filter must be reset before refrescar(), because llenarFamilias() would otherwise look
    // for the old family by name in the new class and keep it if it exists there too.
    m_filtroFamilia->setCurrentIndex(0);
    refrescar();
}

void PestanaCatalogo::refrescar()
{
    m_claseMateriales->setText(u"Materiales y equipos · "_s
                               + QString::number(m_catalogos.contarRecursos(false)));
    m_claseManoObra->setText(u"Mano de obra y subcontratos · "_s
                             + QString::number(m_catalogos.contarRecursos(true)));
    m_formulario->setTitulo(
        u"Nuevo recurso de "_s
        + (m_manoObra ? u"mano de obra / subcontrato"_s : u"material o equipo"_s)
        + u" (se guarda en el maestro)"_s);
    const qsizetype ocultos = m_catalogos.contarOcultos(m_manoObra);
    m_mostrarOcultos->setText(u"Mostrar ocultos ("_s + QString::number(ocultos) + u')');
    m_mostrarOcultos->setVisible(ocultos > 0);
    // Families go before the table, since llenarTabla() reads the filter that llenarFamilias() has
    // just rebuilt.
    llenarFamilias();
    llenarTabla();
}

void PestanaCatalogo::llenarFamilias()
{
    // The choice is remembered by name because its position can shift when families are added or
    // removed. Entry 0 is the one for all families and does not count as a choice.
    const QString elegida
        = m_filtroFamilia->currentIndex() > 0 ? m_filtroFamilia->currentText() : QString();
    m_familias = m_catalogos.listarFamilias(m_manoObra);
    m_filtroFamilia->blockSignals(true);
    m_filtroFamilia->clear();
    m_filtroFamilia->addItem(u"Todas las familias ("_s + QString::number(m_familias.size()) + u')');
    m_filtroFamilia->addItems(m_familias);
    const int i = m_familias.indexOf(elegida);
    // The combo has one extra entry in front: a family at position 3 of m_familias is entry 4. If
    // the chosen family no longer exists, the filter goes back to all.
    m_filtroFamilia->setCurrentIndex(i >= 0 ? i + 1 : 0);
    m_filtroFamilia->blockSignals(false);
    // Sugerencias de familia en el formulario nuevo.
    m_formulario->setFamilias(m_familias);
}

QString PestanaCatalogo::claveFila(const apu::RecursoCatalogo &r) const
{
    // Identifies a row across searches, where its table position changes. The user's rows use
    // their id and the built-in ones their catalogue position, for example seed:12.
    return r.user ? r.id : u"seed:"_s + QString::number(r.posicion);
}

// Runs the search and rebuilds the rows from scratch, with row f showing m_resultado.items[f]; the
// click handlers rely on that match. The edit fields are recreated with the stored values, so text
// typed in them but not saved does not survive a call.
void PestanaCatalogo::llenarTabla()
{
    const QString familia
        = m_filtroFamilia->currentIndex() > 0 ? m_filtroFamilia->currentText() : QString();
    m_resultado
        = m_catalogos.buscarRecursos(m_busqueda->text(), familia, apu::kMaximoRecursos, m_manoObra);
    m_cuenta->setText(QString::number(m_resultado.total));
    // The old fields go away with their rows just below. Clearing the pointers first keeps
    // guardarEdicion() from reading them, and they stay null if the edited row is not among the
    // results.
    m_edNombre = m_edFamilia = m_edUnidad = nullptr;
    m_edPrecio = nullptr;

    const ColoresTema &c = coloresActuales();
    // Painting stops while the rows are filled, so both ways out of this method have to turn it on
    // again.
    m_tabla->setUpdatesEnabled(false);
    // Drops the span that the notice for an empty result lays over all six columns.
    m_tabla->clearSpans();
    m_tabla->setRowCount(0);
    if (m_resultado.items.isEmpty()) {
        m_tabla->setRowCount(1);
        auto *vacio = new QTableWidgetItem(u"Sin coincidencias."_s);
        vacio->setForeground(c.textoSuave);
        vacio->setTextAlignment(Qt::AlignCenter);
        m_tabla->setItem(0, 0, vacio);
        m_tabla->setSpan(0, 0, 1, 6);
        m_tabla->setUpdatesEnabled(true);
        return;
    }
    m_tabla->setRowCount(int(m_resultado.items.size()));
    QFont chica = m_tabla->font();
    chica.setPixelSize(12); // 11,5 px no existe en Qt: el entero más cercano
    const QIcon lapiz = icono(u"lapiz"_s, c.textoSuave);
    const QIcon basura = icono(u"basura"_s, c.textoSuave);
    for (int f = 0; f < m_resultado.items.size(); ++f) {
        const apu::RecursoCatalogo &r = m_resultado.items.at(f);
        auto *nombre = new QTableWidgetItem(r.nombre);
        nombre->setToolTip(r.nombre);
        // Built-in rows carry no tag. Among the user's rows, edited tells a changed entry from a
        // new one.
        if (r.user)
            nombre->setData(DelegadoNombreRecurso::kRolEtiqueta,
                            r.edited ? u"editado"_s : u"nuevo"_s);
        m_tabla->setItem(f, 0, nombre);
        auto *fam = new QTableWidgetItem(r.familia);
        fam->setForeground(c.textoSuave);
        fam->setFont(chica);
        m_tabla->setItem(f, 1, fam);
        m_tabla->setItem(f, 2, new QTableWidgetItem(r.unidad));
        auto *precio = new QTableWidgetItem(comun::formatearMonto(r.precio));
        precio->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tabla->setItem(f, 3, precio);
        // The row is found by key, so an edit stays open after a new search as long as its
        // resource is still in the results.
        const bool enEdicion = claveFila(r) == m_editando;
        // En la fila en edición los botones Guardar y Cancelar ocupan estas celdas.
        auto *editar = new QTableWidgetItem(enEdicion ? QIcon() : lapiz, {});
        editar->setToolTip(u"Editar"_s);
        m_tabla->setItem(f, kColEditar, editar);
        auto *quitar = new QTableWidgetItem(enEdicion ? QIcon() : basura, {});
        quitar->setToolTip(r.user ? u"Eliminar"_s : u"Ocultar del maestro"_s);
        m_tabla->setItem(f, kColQuitar, quitar);

        if (!enEdicion)
            continue;
        // Fila en edición: campos en lugar de textos.
        auto *filtro = new TeclasEdicion(this);
        m_edNombre = campoTexto({}, u"editarNombre"_s);
        m_edNombre->setText(r.nombre);
        m_edFamilia = campoTexto(u"Familia"_s, u"editarFamilia"_s);
        m_edFamilia->setText(r.familia);
        auto *comp = new QCompleter(m_familias, m_edFamilia);
        comp->setCaseSensitivity(Qt::CaseInsensitive);
        comp->setFilterMode(Qt::MatchContains);
        m_edFamilia->setCompleter(comp);
        m_edUnidad = campoTexto({}, u"editarUnidad"_s);
        m_edUnidad->setText(r.unidad);
        m_edPrecio = new CampoNumero;
        m_edPrecio->setObjectName(u"editarPrecio"_s);
        m_edPrecio->setAlignment(Qt::AlignRight);
        m_edPrecio->setValor(r.precio);
        // The cast gives the list a single element type, as the price field has its own class.
        for (QLineEdit *e :
             {m_edNombre, m_edFamilia, m_edUnidad, static_cast<QLineEdit *>(m_edPrecio)})
            e->installEventFilter(filtro);
        m_tabla->setCellWidget(f, 0, m_edNombre);
        m_tabla->setCellWidget(f, 1, m_edFamilia);
        m_tabla->setCellWidget(f, 2, m_edUnidad);
        m_tabla->setCellWidget(f, 3, m_edPrecio);
        auto *ok = new QPushButton(icono(u"check"_s, c.positivo), {});
        ok->setObjectName(u"guardarEdicion"_s);
        ok->setToolTip(u"Guardar"_s);
        connect(ok, &QPushButton::clicked, this, &PestanaCatalogo::guardarEdicion);
        auto *no = new QPushButton(icono(u"cerrar"_s, c.textoSuave), {});
        no->setObjectName(u"cancelarEdicion"_s);
        no->setToolTip(u"Cancelar"_s);
        connect(no, &QPushButton::clicked, this, &PestanaCatalogo::cancelarEdicion);
        m_tabla->setCellWidget(f, kColEditar, ok);
        m_tabla->setCellWidget(f, kColQuitar, no);
        // Focus waits until the click that opened the edit has been handled. With the field as
        // context, the call is dropped if the field is destroyed before then.
        QTimer::singleShot(0, m_edNombre, [e = m_edNombre] { e->setFocus(); });
    }
    m_tabla->setUpdatesEnabled(true);
}

void PestanaCatalogo::editarFila(int fila)
{
    if (fila < 0 || fila >= m_resultado.items.size())
        return;
    // Overwriting the key closes any other edit without saving it.
    m_editando = claveFila(m_resultado.items.at(fila)); // una sola fila a la vez
    llenarTabla();
}

void PestanaCatalogo::guardarEdicion()
{
    // No edit row is on screen, as when a second Enter was queued before the first one rebuilt the
    // table.
    if (!m_edNombre)
        return;
    for (const auto &r : std::as_const(m_resultado.items)) {
        if (claveFila(r) != m_editando)
            continue;
        // The fields are read and the loop is left before refrescar(), which replaces both the
        // fields and m_resultado.
        m_catalogos.editarRecurso(r, m_edNombre->text(), m_edFamilia->text(), m_edUnidad->text(),
                                  budget::leerNumeroEsCl(m_edPrecio->text()));
        break;
    }
    m_editando.clear();
    // A full refresh, because the edit may have changed the family list or the counts.
    refrescar();
    emit catalogoCambiado();
}

void PestanaCatalogo::cancelarEdicion()
{
    m_editando.clear();
    // Nothing was written, so redoing the table is enough.
    llenarTabla();
}

void PestanaCatalogo::quitarFila(int fila)
{
    if (fila < 0 || fila >= m_resultado.items.size())
        return;
    const apu::RecursoCatalogo r = m_resultado.items.at(fila);
    // The user's own resources are deleted with no undo, while built-in ones are only hidden and
    // can be brought back, hence the notice.
    if (r.user) {
        m_catalogos.eliminarRecurso(r.id);
    } else {
        m_catalogos.ocultarRecurso(r);
        mostrarAvisoOculto(r);
    }
    // Only the edit of the removed row is closed; removing another row leaves the edit open.
    if (claveFila(r) == m_editando)
        m_editando.clear();
    refrescar();
    emit catalogoCambiado();
}

void PestanaCatalogo::mostrarAvisoOculto(const apu::RecursoCatalogo &r)
{
    // Only the latest hidden resource can be undone here. Hiding another one replaces it and
    // restarts the eight seconds.
    m_ultimoOculto = r;
    m_textoOculto->setText(u"«"_s + r.nombre + u"» oculto del maestro ✓"_s);
    m_avisoOculto->show();
    m_tiempoOculto->start();
}

void PestanaCatalogo::deshacerOcultar()
{
    // A negative position is taken to mean that there is nothing to undo.
    if (m_ultimoOculto.posicion < 0)
        return;
    m_catalogos.mostrarRecurso(m_ultimoOculto);
    m_ultimoOculto = {};
    m_avisoOculto->hide();
    refrescar();
    emit catalogoCambiado();
}

void PestanaCatalogo::crearFamilia()
{
    const QString nombre = m_nuevaFamilia->text().trimmed();
    if (nombre.isEmpty())
        return;
    const bool creada = m_catalogos.crearFamilia(nombre, m_manoObra);
    m_nuevaFamilia->clear();
    // The refresh must come before the lookup, since it reloads m_familias with the new family.
    refrescar();
    if (creada) {
        // A family just created becomes the active filter: found at position 4, it is entry 5 of
        // the combo. If it was not created, the filter stays where it was.
        const int i = m_familias.indexOf(nombre);
        if (i >= 0) {
            m_filtroFamilia->setCurrentIndex(i + 1);
            llenarTabla();
        }
    }
    emit catalogoCambiado();
}

void PestanaCatalogo::agregarNuevo()
{
    const FormularioRecurso::Datos d = m_formulario->datos();
    // A blank name cancels the save and leaves the form as it is, so the other fields are not
    // lost.
    if (d.nombre.trimmed().isEmpty())
        return;
    m_catalogos.agregarRecurso(d.nombre, d.familia, d.unidad, d.precio,
                               m_manoObra ? u"manoObra"_s : QString());
    // The form is emptied only after its values have been passed on.
    m_formulario->limpiar();
    refrescar();
    emit catalogoCambiado();
}

void PestanaCatalogo::abrirFamilias()
{
    auto *d = DialogoFamilias::abrir(this, m_catalogos, m_manoObra);
    // Each change made in the dialog shows here at once. If the family used as filter was renamed
    // or removed, refrescar() falls back to all families.
    connect(d, &DialogoFamilias::familiasCambiadas, this, [this] {
        refrescar();
        emit catalogoCambiado();
    });
}

} // namespace zarvo::ui

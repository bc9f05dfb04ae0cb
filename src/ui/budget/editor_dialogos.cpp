// Diálogos propios del editor: antecedentes, porcentajes, numeración, ajuste de valores,
// guardar como y observación de la línea. Cada uno aceptado es un cambio del historial.

#include "core/budget/numero_campo.h"
#include "core/budget/vista_presupuesto.h"
#include "core/store/almacen_proyectos.h"
#include "ui/budget/editor_presupuesto.h"
#include "ui/frame/soporte_documento.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/dialogo_modal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

using namespace zarvo::budget;

namespace zarvo::ui {

namespace {

// Comes back without a parent, so it belongs to nobody until a layout installed on the dialog body
// takes it in; a caller that never adds it to one has to delete it.
QFrame *regla()
{
    auto *l = new QFrame;
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Plain);
    return l;
}

// Like the rule above, it has no parent until a layout adopts it. The dynamic property is what a
// style sheet selector can match, and it is set before the label is first shown, so no re-polish
// is needed for the style to apply.
QLabel *nota(const QString &texto)
{
    auto *l = new QLabel(texto);
    l->setTextFormat(Qt::PlainText); // puede ser texto del usuario
    l->setWordWrap(true);
    l->setProperty("clase", QStringLiteral("suave"));
    return l;
}

// Grupo de opciones exclusivas en una fila; devuelve el grupo con ids 0..n-1.
QButtonGroup *opciones(QWidget *padre, QBoxLayout *destino,
                       std::initializer_list<const char16_t *> textos, int marcada)
{
    // The group, not the shared parent, decides which buttons exclude each other. That lets a
    // dialog place two of these rows on the same body, as dialogoPorcentajes and
    // dialogoAjusteValores do, without a choice in one row clearing the other.
    auto *grupo = new QButtonGroup(padre);
    auto *fila = new QHBoxLayout;
    int k = 0;
    for (const char16_t *t : textos) {
        auto *r = new QRadioButton(QString::fromUtf16(t));
        grupo->addButton(r, k);
        // Only an index from 0 to n-1 marks a button. With any other value nothing starts checked,
        // and checkedId() gives -1 until the user picks one.
        if (k == marcada)
            r->setChecked(true);
        fila->addWidget(r);
        ++k;
    }
    fila->addStretch();
    // The buttons have no parent while they sit in the loose row; adding the row to a layout that
    // is already installed on the body is what makes them children of that body.
    destino->addLayout(fila);
    return grupo;
}

// The initial value goes in through setValor, but the dialogs read the field back with numeroDe,
// which parses whatever text is there when the dialog is accepted.
CampoNumero *campoNumero(double valor)
{
    auto *c = new CampoNumero;
    c->setValor(valor);
    return c;
}

// Número escrito en un campo: el del texto actual (0 si no se puede leer).
double numeroDe(const CampoNumero *c)
{
    return leerNumeroCampo(c->text());
}

// Línea de error bajo el formulario, oculta hasta que hace falta.
QLabel *lineaError(QBoxLayout *destino, const QString &nombre)
{
    auto *l = new QLabel;
    l->setObjectName(nombre);
    // QLabel otherwise guesses the format from the content and would render text that looks like
    // HTML as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setProperty("clase", QStringLiteral("error"));
    l->setStyleSheet(QStringLiteral("color: #c2412f;"));
    l->hide();
    destino->addWidget(l);
    return l;
}

// El lector de documentos acepta este rango de número inicial; fuera de él los códigos
// cambiarían al volver a abrir el proyecto (y un romano enorme congelaría el programa).
constexpr int kMaxNumInicial = 1'000'000;

// Abre el cuerpo en el diálogo modal común; `alAceptar` devuelve si el diálogo se cierra.
void abrirDialogoModal(QWidget *sobre, const QString &titulo, QWidget *cuerpo, int ancho,
                       const QString &aceptar, std::function<bool()> alAceptar)
{
    auto *d = new DialogoModal(sobre, titulo);
    d->setCuerpo(cuerpo);
    d->setAncho(ancho);
    d->setAceptar(aceptar);
    // The connection keeps its own copy of alAceptar, so the callback and the field pointers it
    // captured outlive the method that opened the dialog. With d as the context object, the
    // connection goes away together with the dialog. A callback that returns false leaves the
    // dialog open with everything typed still in place, which is how the numbering and adjustment
    // dialogs refuse bad input.
    QObject::connect(d, &DialogoModal::aceptado, d, [d, alAceptar] {
        if (alAceptar())
            d->cerrar();
    });
    d->abrir();
}

} // namespace

// The form is filled from the current document and nothing is written until Aceptar. Then a single
// editar call copies all the fields, so undoing it brings the whole form back in one step rather
// than field by field.
void EditorPresupuesto::dialogoAntecedentes()
{
    const Presupuesto &doc = m_sesion.documento();
    const Antecedentes &a = doc.antecedentes;
    auto *cuerpo = new QWidget;
    auto *form = new QFormLayout(cuerpo);
    // Adds a labelled row and hands back its field, because the accept callback needs each pointer
    // to read the final text.
    auto texto = [&](const QString &etiqueta, const QString &valor) {
        auto *e = new QLineEdit(valor);
        form->addRow(etiqueta, e);
        return e;
    };
    auto *licitacion = texto(QStringLiteral("Licitación"), a.licitacion);
    auto *propietario = texto(QStringLiteral("Propietario"), a.propietario);
    auto *direccion = texto(QStringLiteral("Dirección"), a.direccion);
    auto *comuna = texto(QStringLiteral("Comuna"), a.comuna);
    auto *ciudad = texto(QStringLiteral("Ciudad"), a.ciudad);
    auto *fecha = new QDateEdit;
    fecha->setCalendarPopup(true);
    fecha->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    // QDateEdit cannot hold an empty date. It shows this special text whenever its date equals the
    // minimum, so 1 January 1900 stands for "no date" and looks blank. The minimum set below, the
    // initial date and the check on accepting all depend on that same convention and must change
    // together.
    fecha->setSpecialValueText(QStringLiteral(" "));
    fecha->setMinimumDate(QDate(1900, 1, 1));
    const QDate apertura = QDate::fromString(a.fechaApertura, Qt::ISODate);
    // An empty or malformed ISO string gives an invalid QDate and falls back to the blank minimum.
    // A stored 2024-03-15 is valid and is shown as 15-03-2024.
    fecha->setDate(apertura.isValid() ? apertura : fecha->minimumDate());
    form->addRow(QStringLiteral("Fecha apertura"), fecha);
    auto *plazo = campoNumero(a.plazoDias);
    form->addRow(QStringLiteral("Plazo (días)"), plazo);
    auto *contrato = texto(QStringLiteral("N° de contrato"), a.nContrato);
    auto *unidades = campoNumero(a.unidadesEjecutar);
    form->addRow(QStringLiteral("Unidades a ejecutar"), unidades);
    auto *hh = campoNumero(a.hhPorDia);
    form->addRow(QStringLiteral("H.H. por día"), hh);
    form->addRow(regla());
    auto *nombre = texto(QStringLiteral("Nombre del proyecto"), doc.nombre);
    auto *archivo = texto(QStringLiteral("Archivo / serie"), doc.archivo);

    abrirDialogoModal(this, QStringLiteral("Antecedentes generales del proyecto"), cuerpo, 640,
                      QStringLiteral("Aceptar"), [=, this] {
                          // The outer lambda holds the field pointers by value, since the local
                          // variables of this method are gone by the time a later click arrives.
                          // The inner one may capture by reference because it only has to last for
                          // the editar call.
                          editar([&](Presupuesto &d) {
                              // Las demás claves del registro (omitirFecha…) se conservan.
                              Antecedentes &n = d.antecedentes;
                              n.licitacion = licitacion->text();
                              n.propietario = propietario->text();
                              n.direccion = direccion->text();
                              n.comuna = comuna->text();
                              n.ciudad = ciudad->text();
                              // Reverses the blank-date convention: the minimum date is stored as
                              // an empty string, any other as ISO text. The display format
                              // dd-MM-yyyy never reaches the document, which is read back with
                              // Qt::ISODate.
                              n.fechaApertura = fecha->date() == fecha->minimumDate()
                                                    ? QString()
                                                    : fecha->date().toString(Qt::ISODate);
                              // An empty or unreadable number goes into the document as 0, because
                              // numeroDe has no way to report an error and this callback closes
                              // the dialog in every case.
                              n.plazoDias = numeroDe(plazo);
                              n.nContrato = contrato->text();
                              n.unidadesEjecutar = numeroDe(unidades);
                              n.hhPorDia = numeroDe(hh);
                              d.nombre = nombre->text();
                              d.archivo = archivo->text();
                          });
                          mostrarAviso(QStringLiteral("Antecedentes actualizados ✓"));
                          return true;
                      });
}

// The two placement choices and the two percentages are read together on accepting and stored as
// one change. It is opened both from the ribbon and from the economic summary panel.
void EditorPresupuesto::dialogoPorcentajes()
{
    const Presupuesto &doc = m_sesion.documento();
    auto *cuerpo = new QWidget;
    auto *v = new QVBoxLayout(cuerpo);
    v->addWidget(nota(QStringLiteral("Estos valores solo se aplican al proyecto actual.")));
    v->addWidget(new QLabel(QStringLiteral("Ubicación variables")));
    // The position of each text in the list is its button id, and the accept callback tests for id
    // 1. Reordering the texts without changing that test would store the opposite choice.
    auto *ubicacion = opciones(cuerpo, v, {u" En itemizado", u" Análisis de precio"},
                               doc.ubicacionVars == UbicacionVars::Analisis ? 1 : 0);
    v->addWidget(new QLabel(QStringLiteral("Operatoria")));
    auto *operatoria = opciones(cuerpo, v, {u" Separadas", u" Integradas"},
                                doc.operatoria == Operatoria::Integradas ? 1 : 0);
    v->addWidget(regla());
    auto *form = new QFormLayout;
    auto *gg = campoNumero(doc.ggPct);
    auto *ut = campoNumero(doc.utilidadPct);
    form->addRow(QStringLiteral("Gasto general (%)"), gg);
    form->addRow(QStringLiteral("Utilidad (%)"), ut);
    v->addLayout(form);

    // Más ancho que los 460 de costumbre: el título entero cabe en una línea.
    abrirDialogoModal(this, QStringLiteral("Ajuste de porcentaje — gastos generales y utilidad"),
                      cuerpo, 540, QStringLiteral("Aceptar"), [=, this] {
                          editar([&](Presupuesto &d) {
                              d.ggPct = numeroDe(gg);
                              d.utilidadPct = numeroDe(ut);
                              // Only id 1 selects the second option; anything else, including the
                              // -1 of a group with nothing checked, falls back to the first. The
                              // initial marking above follows the same rule, so opening and
                              // accepting without changes keeps both choices.
                              d.ubicacionVars = ubicacion->checkedId() == 1
                                                    ? UbicacionVars::Analisis
                                                    : UbicacionVars::Itemizado;
                              d.operatoria = operatoria->checkedId() == 1 ? Operatoria::Integradas
                                                                          : Operatoria::Separadas;
                          });
                          mostrarAviso(QStringLiteral("Porcentajes aplicados ✓"));
                          return true;
                      });
}

// The live preview and the accept step share one reader for the starting number, so what the
// dialog shows as an error is exactly what it refuses to store.
void EditorPresupuesto::dialogoNumeracion()
{
    const Presupuesto &doc = m_sesion.documento();
    auto *cuerpo = new QWidget;
    auto *v = new QVBoxLayout(cuerpo);
    auto *estilo = new QButtonGroup(cuerpo);
    const char16_t *textos[]
        = {u" Arábico — 1, 2, 3, 4…", u" Romano — I, II, III, IV…", u" Alfabeto — A, B, C…"};
    // Button ids follow the order of textos and are cast to and from EstiloNumeracion here, in the
    // preview and on accepting. The enum values therefore have to stay 0 for Arabic, 1 for Roman
    // and 2 for letters.
    for (int k = 0; k < 3; ++k) {
        auto *r = new QRadioButton(QString::fromUtf16(textos[k]));
        estilo->addButton(r, k);
        v->addWidget(r);
    }
    estilo->button(int(doc.numeracion))->setChecked(true);
    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("La numeración inicial es")));
    auto *inicio = new QLineEdit(QString::number(doc.numInicial));
    inicio->setObjectName(QStringLiteral("numeracionInicial"));
    inicio->setFixedWidth(80);
    fila->addWidget(inicio);
    fila->addStretch();
    v->addLayout(fila);
    auto *ceros
        = new QCheckBox(QStringLiteral(" Rellenar con cero adelante (01, 02) — solo arábico"));
    // A document that never stored this option shows the box unchecked. Accepting the dialog
    // always stores an explicit true or false from then on.
    ceros->setChecked(doc.numCeros.value_or(false));
    auto *opacidad = new QGraphicsOpacityEffect(ceros);
    ceros->setGraphicsEffect(opacidad);
    v->addWidget(ceros);
    auto *ejemplo = new QLabel;
    ejemplo->setObjectName(QStringLiteral("ejemploNumeracion"));
    ejemplo->setProperty("clase", QStringLiteral("suave"));
    v->addWidget(ejemplo);
    auto *error = lineaError(v, QStringLiteral("errorNumeracion"));

    // El número inicial escrito: entero; 1 si no se puede leer o es 0; nada si sale del
    // rango que el documento guarda.
    auto numeroInicial = [inicio]() -> std::optional<int> {
        // Truncation is toward zero: 3.7 becomes 3, -5 stays -5, and 0.4 becomes 0 and then 1
        // through the rule for zero.
        const double n = std::trunc(leerNumeroCampo(inicio->text()));
        // The range is checked while the number is still a double. Converting a double that does
        // not fit in an int is undefined behaviour, so this test has to stay ahead of the cast.
        // The limits themselves are accepted: 1,000,000 passes and 1,000,001 does not.
        if (std::abs(n) > kMaxNumInicial)
            return std::nullopt;
        return n == 0 ? 1 : int(n);
    };
    // Recomputes the whole state of the dialog from its fields, so any of the three signals can
    // call it in any order. It holds copies of the widget pointers and of numeroInicial, which
    // keeps it usable after this method returns.
    auto refrescar = [=] {
        const bool arabico = estilo->checkedId() == 0;
        // Switching to Roman or letters disables the box but leaves its check mark alone, so going
        // back to Arabic finds the earlier choice. That same mark is also what gets stored on
        // accepting, whatever the style.
        ceros->setEnabled(arabico);
        opacidad->setOpacity(arabico ? 1.0 : 0.45);
        const auto n = numeroInicial();
        error->setVisible(!n);
        error->setText(QStringLiteral("La numeración inicial debe estar entre -1.000.000 y "
                                      "1.000.000."));
        // With a number out of range the preview is emptied and never computed, because a huge
        // Roman numeral would block the interface while the user is still typing.
        ejemplo->setText(n ? QStringLiteral("Ejemplo: ")
                                 + vistaPreviaNumeracion(EstiloNumeracion(estilo->checkedId()), *n,
                                                         ceros->isChecked())
                           : QString());
    };
    connect(estilo, &QButtonGroup::idClicked, cuerpo, refrescar);
    connect(inicio, &QLineEdit::textChanged, cuerpo, refrescar);
    connect(ceros, &QCheckBox::toggled, cuerpo, refrescar);
    // The signals only fire on later changes, and idClicked only on real clicks, not on
    // setChecked. Without this first call the dialog would open with no example and with the zero
    // padding box enabled for every style.
    refrescar();

    abrirDialogoModal(this, QStringLiteral("Indentación de ítems — tipo de numeración"), cuerpo,
                      460, QStringLiteral("Aceptar"), [=, this] {
                          // Read again from the field instead of reusing the last preview, so the
                          // stored number is the one on screen at the moment of accepting.
                          const auto n = numeroInicial();
                          if (!n)
                              return false; // el error ya está a la vista
                          editar([&](Presupuesto &d) {
                              d.numeracion = EstiloNumeracion(estilo->checkedId());
                              d.numInicial = *n;
                              d.numCeros = ceros->isChecked();
                          });
                          mostrarAviso(QStringLiteral("Numeración aplicada ✓"));
                          return true;
                      });
}

// The form starts at an increase of 0 % on prices. Nothing from it is kept between openings, since
// these fields describe one operation on the lines and not a property of the document.
void EditorPresupuesto::dialogoAjusteValores()
{
    auto *cuerpo = new QWidget;
    auto *v = new QVBoxLayout(cuerpo);
    v->addWidget(new QLabel(QStringLiteral("Tipo de proceso")));
    auto *proceso = opciones(cuerpo, v, {u" Aumentar", u" Disminuir"}, 0);
    auto *form = new QFormLayout;
    auto *pct = campoNumero(0);
    pct->setObjectName(QStringLiteral("porcentajeAjuste"));
    form->addRow(QStringLiteral("Porcentaje (%)"), pct);
    v->addLayout(form);
    v->addWidget(new QLabel(QStringLiteral("Dato a ajustar")));
    auto *dato = opciones(cuerpo, v, {u" Precios", u" Cantidades"}, 0);
    auto *redondear = new QCheckBox(QStringLiteral("Redondear los nuevos valores"));
    redondear->setObjectName(QStringLiteral("redondearAjuste"));
    v->addWidget(redondear);
    v->addWidget(nota(QStringLiteral("Se aplica a todas las partidas del itemizado.")));
    auto *error = lineaError(v, QStringLiteral("errorAjuste"));

    abrirDialogoModal(
        this, QStringLiteral("Ajuste de valores — porcentual general"), cuerpo, 470,
        QStringLiteral("Ajustar"), [=, this] {
            // The limit is set on the resulting factor, not on the sign of the percentage. A
            // decrease of 100 gives 1 - 1 = 0 and passes; 150 gives -0.5 and is refused. An
            // increase of -120 gives -0.2 and is refused too, while a decrease of -50 gives 1.5
            // and passes as a rise.
            const double p = numeroDe(pct);
            const bool aumentar = proceso->checkedId() == 0;
            const DatoAjuste que
                = dato->checkedId() == 0 ? DatoAjuste::Precios : DatoAjuste::Cantidades;
            const bool r = redondear->isChecked();
            // Un factor negativo volvería negativos los precios o cantidades.
            if ((aumentar ? 1 + p / 100 : 1 - p / 100) < 0) {
                error->setText(aumentar
                                   ? QStringLiteral("El aumento no puede ser menor que -100 %.")
                                   : QStringLiteral("No se puede disminuir más del 100 %."));
                error->show();
                // Keeps the dialog open with the message visible, so the percentage can be
                // corrected without filling in the rest again.
                return false;
            }
            editar([&](Presupuesto &d) { ajustarValores(d, aumentar, p, que, r); });
            mostrarAviso(QStringLiteral("Valores ajustados ✓"));
            return true;
        });
}

// Stores a copy as a new project and leaves the open one alone: the session is only read, never
// edited, so this adds no step to the undo history.
void EditorPresupuesto::dialogoGuardarComo()
{
    const Presupuesto &doc = m_sesion.documento();
    auto *cuerpo = new QWidget;
    auto *form = new QFormLayout(cuerpo);
    auto *nombre = new QLineEdit(doc.nombre + QStringLiteral(" (copia)"));
    auto *archivo = new QLineEdit(doc.archivo);
    form->addRow(QStringLiteral("Nombre"), nombre);
    form->addRow(QStringLiteral("Archivo"), archivo);

    abrirDialogoModal(this, QStringLiteral("Guardar como (nuevo proyecto)"), cuerpo, 440,
                      QStringLiteral("Aceptar"), [=, this] {
                          // The document is copied when the dialog is accepted, not when it opens,
                          // and only then receives the two names typed in the form.
                          Presupuesto copia = m_sesion.documento();
                          copia.nombre = nombre->text();
                          copia.archivo = archivo->text();
                          // Kept apart so the continuation carries only this string instead of a
                          // whole budget.
                          const QString nuevoNombre = copia.nombre;
                          // The store answers later. Passing this as the context makes the
                          // continuation run in the editor's thread, where it may touch widgets,
                          // and drops it if the editor is destroyed first.
                          soporte()->almacen()->crearProyecto(copia).then(
                              this, [this, nuevoNombre](const store::ResultadoBd<QString> &r) {
                                  if (!r) {
                                      mostrarFalla(u"No se pudo crear el proyecto: " + r.error());
                                      return;
                                  }
                                  // Emitted only once the store confirms the creation, carrying
                                  // the string it returned.
                                  emit proyectoCreado(*r);
                                  mostrarAviso(u"Guardado como " + nuevoNombre + u" ✓");
                              });
                          // The dialog closes without waiting for the store, so a failure shows up
                          // as a notice over the editor and not inside the form.
                          return true;
                      });
}

// Works by line id from start to end. An id that is no longer in the document opens nothing.
void EditorPresupuesto::dialogoObservacion(const QString &id)
{
    const qsizetype i = m_sesion.indiceDe(id);
    if (i < 0)
        return;
    auto *cuerpo = new QWidget;
    auto *v = new QVBoxLayout(cuerpo);
    v->addWidget(nota(QStringLiteral(
        "Nota breve de la partida (columna «Obs»). Aparecerá en el itemizado y en los reportes.")));
    auto *texto
        = new QPlainTextEdit(m_sesion.documento().lineas.at(i).observacion.value_or(QString()));
    texto->setObjectName(QStringLiteral("textoObservacion"));
    texto->setPlaceholderText(
        QStringLiteral("Ej.: incluye excavación; según plano P-02; a confirmar en terreno…"));
    // Room for four lines of text in the current font plus 14 pixels; with a line spacing of 16
    // that makes 78. Longer notes scroll inside the box.
    texto->setFixedHeight(texto->fontMetrics().lineSpacing() * 4 + 14);
    v->addWidget(texto);
    texto->setFocus();

    abrirDialogoModal(this, QStringLiteral("Observación de la línea"), cuerpo, 460,
                      QStringLiteral("Guardar"), [=, this] {
                          const QString nota = texto->toPlainText().trimmed();
                          editar([&](Presupuesto &d) {
                              // The position is looked up again in the document being edited,
                              // since the index found when the dialog opened may now point at
                              // another line. If the line is gone, the edit leaves the document as
                              // it was.
                              const qsizetype k = [&] {
                                  for (qsizetype j = 0; j < d.lineas.size(); ++j)
                                      if (d.lineas.at(j).id == id)
                                          return j;
                                  return qsizetype(-1);
                              }();
                              if (k < 0)
                                  return;
                              // A note that is empty after trimming clears the optional instead of
                              // storing an empty string, so erasing the text is the way to remove
                              // an observation.
                              if (nota.isEmpty())
                                  d.lineas[k].observacion.reset();
                              else
                                  d.lineas[k].observacion = nota;
                          });
                          mostrarAviso(QStringLiteral("Observación guardada ✓"));
                          return true;
                      });
    // Focus is requested again from the event loop, once the opening code has finished, in case
    // opening the dialog moved it elsewhere. With texto as the context, the pending call is
    // dropped if the field is destroyed before it runs.
    QMetaObject::invokeMethod(
        texto, [texto] { texto->setFocus(); }, Qt::QueuedConnection);
}

} // namespace zarvo::ui

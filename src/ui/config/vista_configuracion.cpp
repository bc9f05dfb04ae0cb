/*
 * Builds the company settings page around two copies of the configuration: m_guardada, what the
 * store holds, and m_borrador, what the user is editing. Field edits go into the draft, and the
 * refrescar methods repaint the brand card and the letterhead preview from it. The accent goes
 * further: it is applied to the running theme as soon as it is valid, so leaving the page has to
 * put the saved one back. Saving writes the draft, reads it back to confirm it, and only then
 * makes it the new saved copy and announces a changed name or logo.
 */
#include "ui/config/vista_configuracion.h"

#include "core/comun/almacen_ajustes.h"
#include "ui/collab/servicio_nube.h"
#include "ui/collab/tarjeta_colaboracion.h"
#include "ui/theme/iconos.h"
#include "ui/theme/imagen_datos.h"
#include "ui/theme/marca.h"
#include "ui/theme/tema.h"
#include "ui/widgets/campo_numero.h"
#include "ui/widgets/toast.h"

#include <QBuffer>
#include <QColorDialog>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {
// Counts characters of the data URL, not bytes of the image file. Base64 spends 4 characters on 3
// bytes, so 786,432 image bytes already fill the 1,048,576, before the prefix is added.
constexpr qsizetype kMaximoLogo = 1024 * 1024;
const QStringList kColoresAcento{u"#0A8FB0"_s, u"#1565C0"_s, u"#0D7A3A"_s, u"#7C3AED"_s,
                                 u"#C2410C"_s, u"#B8901F"_s, u"#BE123C"_s, u"#0F766E"_s};

QLabel *texto(const QString &t, const QString &clase = {})
{
    auto *l = new QLabel(t);
    // Plain text keeps a company name containing something like <b> from being rendered as markup
    // in the preview.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (!clase.isEmpty())
        l->setProperty("clase", clase);
    return l;
}

// Returns the framed card and hands its layout back through v, with the title already in it, so
// callers append their content below. The layout belongs to the frame.
QFrame *tarjeta(const QString &titulo, QVBoxLayout *&v)
{
    auto *f = new QFrame;
    f->setProperty("clase", u"tarjeta"_s);
    v = new QVBoxLayout(f);
    v->setContentsMargins(18, 14, 18, 16);
    auto *t = texto(titulo);
    QFont fb = t->font();
    fb.setBold(true);
    fb.setPixelSize(15);
    t->setFont(fb);
    v->addWidget(t);
    return f;
}

QLabel *etiquetaPequena(const QString &t)
{
    auto *l = texto(t.toUpper(), u"suave"_s);
    QFont f = l->font();
    f.setPixelSize(11);
    f.setBold(true);
    l->setFont(f);
    return l;
}
} // namespace

// Trims, checks for three or six hex digits after the #, and converts to upper case: " #0a8fb0 "
// gives "#0A8FB0", while "#12345" gives nothing. The short form is kept short, not expanded.
std::optional<QString> acentoValido(const QString &t)
{
    static const QRegularExpression forma(u"^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"_s);
    const QString s = t.trimmed();
    if (!forma.match(s).hasMatch())
        return std::nullopt;
    return s.toUpper();
}

// Tries smaller and smaller versions, two formats per size, and returns the first whose whole data
// URL fits. It gives nothing if the image can't be decoded, if no size fits, or if its longer side
// is under 64 px, since the loop then never runs.
std::optional<QString> reducirLogo(const QString &dataUrl, qsizetype maximo)
{
    QImage img = imagenDeDataUrl(dataUrl);
    // Each step keeps three quarters of the side in integer arithmetic: 2048, 1536, 1152, 864 and
    // so on down to 85; the next would be 63, which ends the loop. A smaller image starts from its
    // own longer side.
    if (img.isNull())
        return std::nullopt;
    // Cada escritura de ajustes reescribe el logo entero: se achica hasta caber.
    for (int lado = std::min(2048, std::max(img.width(), img.height())); lado >= 64;
         lado = lado * 3 / 4) {
        // The side bounds both dimensions and the proportion is kept: 4000 x 2000 becomes 2048 x
        // 1024. An image already within the bound is used as it is, never enlarged.
        const QImage chica
            = img.width() > lado || img.height() > lado
                  ? img.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                  : img;
        // PNG goes first because it is lossless and keeps transparency. JPEG has no transparency,
        // but may fit at a size where PNG doesn't, which avoids shrinking further. The 85 sets the
        // JPEG quality.
        for (const char *formato : {"PNG", "JPEG"}) {
            QByteArray bytes;
            QBuffer b(&bytes);
            b.open(QIODevice::WriteOnly);
            chica.save(&b, formato, 85);
            const QString url
                = u"data:image/%1;base64,"_s.arg(QString::fromLatin1(formato).toLower())
                  + QString::fromLatin1(bytes.toBase64());
            if (url.size() <= maximo)
                return url;
        }
    }
    return std::nullopt;
}

// Without a store of its own, the view uses the shared one. The order matters: the draft starts
// equal to the saved copy, the service must exist before armar() hands it to the collaboration
// card, and cargarEnCampos() needs the widgets that armar() creates.
VistaConfiguracion::VistaConfiguracion(QWidget *parent, comun::AlmacenAjustes *ajustes)
    : VistaModulo(parent)
    , m_ajustes(ajustes ? ajustes : &comun::ajustes())
{
    m_guardada = config::leerConfig(m_ajustes);
    m_borrador = m_guardada;
    m_servicio = new ServicioNube(this, nullptr, m_ajustes);
    armar();
    cargarEnCampos();
}

VistaConfiguracion::~VistaConfiguracion() = default;

// The accent is the one draft value that reaches the theme before saving, so it is the one that
// has to be undone here. After a successful save both copies match and nothing is applied.
void VistaConfiguracion::alSalir()
{
    // Salir sin guardar descarta el borrador: vuelve el acento guardado.
    if (m_borrador.acento != m_guardada.acento)
        aplicarAcento(m_guardada.acento);
}

// Creates the widgets and connects them, but leaves the fields empty; cargarEnCampos() fills them
// afterwards. The connections write to m_borrador and not to the store, except for the save
// button, which calls guardar().
void VistaConfiguracion::armar()
{
    const ColoresTema &c = coloresActuales();
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto *desplazable = new QScrollArea;
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    auto *contenido = new QWidget;
    desplazable->setWidget(contenido);
    raiz->addWidget(desplazable);
    auto *v = new QVBoxLayout(contenido);
    v->setContentsMargins(24, 20, 24, 24);
    v->setSpacing(14);

    auto *cabeza = new QHBoxLayout;
    auto *titulos = new QVBoxLayout;
    titulos->addWidget(texto(u"Configuración"_s, u"tituloVista"_s));
    auto *sub
        = texto(u"Adapta el programa a tu empresa: logo, color y datos del membrete"_s, u"suave"_s);
    QFont fs = sub->font();
    fs.setPixelSize(12);
    sub->setFont(fs);
    titulos->addWidget(sub);
    cabeza->addLayout(titulos, 1);
    auto *guardar = new QPushButton(icono(u"check"_s, c.sobreAcento), u"Guardar configuración"_s);
    guardar->setProperty("clase", u"primario"_s);
    guardar->setObjectName(u"guardarConfiguracion"_s);
    connect(guardar, &QPushButton::clicked, this, &VistaConfiguracion::guardar);
    cabeza->addWidget(guardar, 0, Qt::AlignTop);
    v->addLayout(cabeza);

    // Marca.
    QVBoxLayout *mv = nullptr;
    auto *marca = tarjeta(u"Marca de tu empresa"_s, mv);
    mv->addWidget(
        texto(u"Carga el logo de tu empresa y elige tu color. Se aplican al menú lateral, "
              "a los botones y al membrete de los reportes."_s,
              u"suave"_s));
    auto *columnas = new QHBoxLayout;
    // Kept as a member so that resizeEvent() can change its direction and stack the logo and
    // accent columns.
    m_columnasMarca = columnas;
    auto *colLogo = new QVBoxLayout;
    colLogo->addWidget(etiquetaPequena(u"Logo"_s));
    auto *filaLogo = new QHBoxLayout;
    m_logo = new QLabel;
    m_logo->setFixedSize(78, 64);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setStyleSheet(u"border: 1px solid %1; border-radius: 8px;"_s.arg(c.linea.name()));
    filaLogo->addWidget(m_logo);
    auto *subir = new QPushButton(icono(u"subir"_s, c.texto), u"Subir logo"_s);
    connect(subir, &QPushButton::clicked, this, [this] {
        const QString ruta = QFileDialog::getOpenFileName(
            window(), u"Subir logo"_s, QString(),
            u"Imágenes (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg)"_s);
        if (!ruta.isEmpty())
            cargarLogo(ruta);
    });
    m_quitarLogo = new QPushButton(icono(u"basura"_s, c.texto), u"Quitar"_s);
    // The stored width and height go together with the logo, so no dimensions are left describing
    // an image that is gone. The preview then falls back to the monogram.
    connect(m_quitarLogo, &QPushButton::clicked, this, [this] {
        m_borrador.logo.clear();
        m_borrador.logoW.reset();
        m_borrador.logoH.reset();
        refrescarMarca();
        refrescarPrevia();
    });
    filaLogo->addWidget(subir);
    filaLogo->addWidget(m_quitarLogo);
    filaLogo->addStretch(1);
    colLogo->addLayout(filaLogo);
    colLogo->addWidget(texto(u"PNG con fondo transparente, ≥ 256px."_s, u"suave"_s));
    columnas->addLayout(colLogo, 1);

    auto *colAcento = new QVBoxLayout;
    colAcento->addWidget(etiquetaPequena(u"Color de acento"_s));
    auto *filaAcento = new QHBoxLayout;
    m_selectorColor = new QPushButton;
    m_selectorColor->setFixedSize(46, 38);
    connect(m_selectorColor, &QPushButton::clicked, this, [this] {
        const QColor elegido = QColorDialog::getColor(QColor(m_borrador.acento), window());
        // Cancelling the colour dialog returns an invalid colour. QColor::name() gives #rrggbb, a
        // form that acentoValido() accepts.
        if (elegido.isValid())
            fijarAcento(elegido.name());
    });
    m_textoAcento = new QLineEdit;
    m_textoAcento->setFixedWidth(110);
    // textEdited fires for the user's typing and not for setText(), so the rewrites in
    // refrescarMarca() don't come back through here. Typing "#0A8FB0" applies "#0A8" on the way,
    // since three digits are valid, ignores "#0A8F" and "#0A8FB", and then applies the full
    // colour.
    connect(m_textoAcento, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Un texto a medio escribir no se aplica ni se guarda.
        if (acentoValido(t))
            fijarAcento(t);
    });
    // On Enter or loss of focus the field returns to the accent in the draft. Text left at "#0A8F"
    // goes back to "#0A8", the last valid value typed.
    connect(m_textoAcento, &QLineEdit::editingFinished, this,
            [this] { m_textoAcento->setText(m_borrador.acento.toUpper()); });
    filaAcento->addWidget(m_selectorColor);
    filaAcento->addWidget(m_textoAcento);
    filaAcento->addStretch(1);
    colAcento->addLayout(filaAcento);
    auto *muestras = new QHBoxLayout;
    for (const QString &hex : kColoresAcento) {
        auto *b = new QPushButton;
        b->setFixedSize(24, 24);
        // The tooltip is also the swatch's data: refrescarMarca() reads the colour from it, both
        // to paint the button and to find the selected one. Changing it to a descriptive name
        // would break both.
        b->setToolTip(hex);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, hex] { fijarAcento(hex); });
        m_muestras.append(b);
        muestras->addWidget(b);
    }
    muestras->addStretch(1);
    colAcento->addLayout(muestras);
    columnas->addLayout(colAcento, 1);
    mv->addLayout(columnas);
    v->addWidget(marca);

    m_colab = new TarjetaColaboracion(m_servicio);
    v->addWidget(m_colab);

    // Datos y vista previa.
    auto *abajo = new QHBoxLayout;
    QVBoxLayout *dv = nullptr;
    auto *datos = tarjeta(u"Datos de la empresa"_s, dv);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    // The keys tie three places together: this table, the choice of destination in the lambda
    // below, and the list in cargarEnCampos(). A new field has to be added to all three.
    const struct
    {
        const char16_t *clave, *etiqueta, *ejemplo;
    } kCampos[] = {
        {u"nombre", u"Razón social / nombre", u"Constructora Ejemplo Ltda."},
        {u"rut", u"RUT", u"76.123.456-7"},
        {u"direccion", u"Dirección", u"Av. Siempre Viva 123"},
        {u"comuna", u"Comuna / ciudad", u"Providencia, Santiago"},
        {u"telefono", u"Teléfono", u"+56 9 1234 5678"},
        {u"email", u"Email", u"contacto@constructoraejemplo.cl"},
        {u"web", u"Sitio web", u"www.constructoraejemplo.cl"},
    };
    for (const auto &k : kCampos) {
        auto *e = new QLineEdit;
        e->setPlaceholderText(QStringView(k.ejemplo).toString());
        const QString clave = QStringView(k.clave).toString();
        m_campos.insert(clave, e);
        connect(e, &QLineEdit::textEdited, this, [this, clave](const QString &t) {
            auto &d = m_borrador.empresa;
            // The last branch has no test, so a key missing from this chain would write into the
            // website field.
            QString *destino = clave == u"nombre"      ? &d.nombre
                               : clave == u"rut"       ? &d.rut
                               : clave == u"direccion" ? &d.direccion
                               : clave == u"comuna"    ? &d.comuna
                               : clave == u"telefono"  ? &d.telefono
                               : clave == u"email"     ? &d.email
                                                       : &d.web;
            *destino = t;
            refrescarPrevia();
        });
        auto *l = texto(QStringView(k.etiqueta).toString());
        l->setFixedWidth(150);
        form->addRow(l, e);
    }
    dv->addLayout(form);
    auto *subt = texto(u"Valores por defecto (nuevos presupuestos)"_s);
    QFont fb = subt->font();
    fb.setBold(true);
    subt->setFont(fb);
    dv->addWidget(subt);
    auto *formPct = new QFormLayout;
    // The order is fixed: 0 is overheads, 1 is profit and 2 is VAT, both in the lambda below and
    // in cargarEnCampos().
    const QStringList pct{u"Gastos generales (%)"_s, u"Utilidad (%)"_s, u"IVA (%)"_s};
    for (int i = 0; i < 3; ++i) {
        // El campo numérico compartido: "19%" se lee 19, no 0.
        m_pct[i] = new CampoNumero;
        connect(m_pct[i], &CampoNumero::valorCambiado, this, [this, i](double x) {
            (i == 0 ? m_borrador.ggPct : i == 1 ? m_borrador.utilidadPct : m_borrador.ivaPct) = x;
        });
        auto *l = texto(pct.at(i));
        l->setFixedWidth(150);
        formPct->addRow(l, m_pct[i]);
    }
    dv->addLayout(formPct);
    dv->addStretch(1);
    abajo->addWidget(datos, 1);

    QVBoxLayout *pv = nullptr;
    auto *previa = tarjeta(u"Vista previa del membrete"_s, pv);
    auto *caja = new QFrame;
    caja->setObjectName(u"cajaMembrete"_s);
    // The preview imitates a printed sheet, so its colours are fixed instead of coming from the
    // theme. The #cajaMembrete selector depends on the object name set above and keeps the border
    // off the labels inside; QLabel is a QFrame too, so a selector by type would reach them.
    caja->setStyleSheet(
        u"#cajaMembrete { background: white; border: 1px solid #d8d2c4; border-radius: 8px; }"_s);
    auto *cv = new QVBoxLayout(caja);
    auto *fila = new QHBoxLayout;
    m_previaLogo = new QLabel;
    m_previaLogo->setAlignment(Qt::AlignCenter);
    fila->addWidget(m_previaLogo);
    auto *nombres = new QVBoxLayout;
    // Both labels start empty; refrescarPrevia() writes their text.
    m_previaNombre = texto(QString());
    m_previaNombre->setStyleSheet(u"color: #1a1503; font-size: 14px; font-weight: bold;"_s);
    m_previaContacto = texto(QString());
    m_previaContacto->setStyleSheet(u"color: #6e665a; font-size: 10px;"_s);
    nombres->addWidget(m_previaNombre);
    nombres->addWidget(m_previaContacto);
    fila->addLayout(nombres, 1);
    cv->addLayout(fila);
    auto *regla = new QFrame;
    regla->setFixedHeight(2);
    regla->setStyleSheet(u"background: #c9a227;"_s);
    cv->addWidget(regla);
    auto *it = texto(u"Itemizado"_s);
    it->setStyleSheet(u"color: #b8901f; font-size: 13px; font-weight: bold;"_s);
    cv->addWidget(it);
    auto *pie = texto(u"Proyecto · Cliente · Archivo · Fecha"_s);
    pie->setStyleSheet(u"color: #5a5446; font-size: 10px;"_s);
    cv->addWidget(pie);
    pv->addWidget(caja);
    pv->addWidget(texto(u"El logo y los datos aparecen en el encabezado de todos los reportes "
                        "(Itemizado, APT, APU, EETT, Cubicación, etc.) al exportar a PDF."_s,
                        u"suave"_s));
    pv->addStretch(1);
    abajo->addWidget(previa, 1);
    v->addLayout(abajo);
    v->addStretch(1);
}

// Copies the draft into the widgets. setText() doesn't emit textEdited, so filling the company
// fields neither writes back to the draft nor repaints the preview seven times; the single refresh
// at the end covers them all.
void VistaConfiguracion::cargarEnCampos()
{
    const auto &d = m_borrador.empresa;
    const QList<std::pair<QString, QString>> valores{
        {u"nombre"_s, d.nombre}, {u"rut"_s, d.rut},           {u"direccion"_s, d.direccion},
        {u"comuna"_s, d.comuna}, {u"telefono"_s, d.telefono}, {u"email"_s, d.email},
        {u"web"_s, d.web}};
    for (const auto &[k, x] : valores)
        m_campos.value(k)->setText(x);
    m_pct[0]->setValor(m_borrador.ggPct);
    m_pct[1]->setValor(m_borrador.utilidadPct);
    m_pct[2]->setValor(m_borrador.ivaPct);
    refrescarMarca();
    refrescarPrevia();
}

// The common path for typed text, the colour dialog and the swatches. Invalid text returns false
// and changes neither draft nor theme. A valid colour is applied at once but not stored until
// guardar().
bool VistaConfiguracion::fijarAcento(const QString &t)
{
    const auto hex = acentoValido(t);
    if (!hex)
        return false;
    m_borrador.acento = *hex;
    aplicarAcento(*hex);
    // Runs after the accent is applied because it reads the current theme colours, among them the
    // one that outlines the selected swatch.
    refrescarMarca();
    return true;
}

// Replaces the logo in the draft only when the whole path succeeds; an unreadable file, or one too
// large that can't be reduced, shows a notice and leaves the previous logo in place.
bool VistaConfiguracion::cargarLogo(const QString &ruta)
{
    const auto url = dataUrlDeArchivo(ruta);
    if (!url) {
        mostrarToast(window(), u"No se pudo leer el logo: "_s + url.error());
        return false;
    }
    QString logo = *url;
    if (logo.size() > kMaximoLogo) {
        const auto chico = reducirLogo(logo, kMaximoLogo);
        if (!chico) {
            mostrarToast(window(),
                         u"El logo supera 1 MB y no es una imagen que se pueda reducir."_s);
            return false;
        }
        logo = *chico;
    }
    // Decoded from the final data URL, so the stored dimensions are those of the reduced image and
    // not of the original file.
    const QImage img = imagenDeDataUrl(logo);
    m_borrador.logo = logo;
    // A logo within the limit that doesn't decode here is still kept, with 3 by 2 standing in for
    // its dimensions.
    m_borrador.logoW = img.isNull() ? 3 : img.width();
    m_borrador.logoH = img.isNull() ? 2 : img.height();
    refrescarMarca();
    refrescarPrevia();
    return true;
}

QString VistaConfiguracion::monogramaPrevia() const
{
    return marcaDesde(m_borrador).mono;
}

void VistaConfiguracion::refrescarMarca()
{
    const ColoresTema &c = coloresActuales();
    // An empty accent in the draft is shown as the default colour, without writing that default
    // into the draft.
    const QString acento
        = m_borrador.acento.isEmpty() ? QString::fromLatin1(kAcentoPorDefecto) : m_borrador.acento;
    const QImage img = imagenDeDataUrl(m_borrador.logo);
    // The 70 x 56 bound leaves a margin of 4 px on each side inside the 78 x 64 label, which also
    // has a border.
    if (!img.isNull())
        m_logo->setPixmap(
            QPixmap::fromImage(img.scaled(70, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    else
        m_logo->setPixmap(pixmapIcono(u"imagen"_s, c.textoSuave, 26, devicePixelRatioF()));
    // Depends on the stored text and not on the decoded image, so a logo that can't be displayed
    // can still be removed.
    m_quitarLogo->setVisible(!m_borrador.logo.isEmpty());
    m_selectorColor->setStyleSheet(
        u"background: %1; border-radius: 6px; border: 1px solid %2;"_s.arg(acento, c.linea.name()));
    // While the user is typing, the field isn't rewritten: that would replace the text and move
    // the cursor in the middle of a colour. The editingFinished handler normalises it afterwards.
    if (!m_textoAcento->hasFocus())
        m_textoAcento->setText(acento.toUpper());
    for (QPushButton *b : std::as_const(m_muestras)) {
        const bool actual = b->toolTip().compare(acento, Qt::CaseInsensitive) == 0;
        b->setStyleSheet(u"background: %1; border-radius: 6px; border: %2;"_s.arg(
            b->toolTip(), actual ? u"2px solid %1"_s.arg(c.acento.name()) : u"none"_s));
    }
}

void VistaConfiguracion::refrescarPrevia()
{
    // El monograma sigue al nombre del borrador, no al guardado.
    const MarcaAplicacion m = marcaDesde(m_borrador);
    const QImage img = imagenDeDataUrl(m_borrador.logo);
    // A QLabel shows either a pixmap or text, so each branch sets up its own content, size and
    // style. A 200 x 100 logo is drawn at 46 x 23; without a readable image, the monogram appears
    // in a bordered box.
    if (!img.isNull()) {
        m_previaLogo->setStyleSheet(QString());
        m_previaLogo->setFixedSize(46, 32);
        m_previaLogo->setPixmap(
            QPixmap::fromImage(img.scaled(46, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        m_previaLogo->setPixmap(QPixmap());
        m_previaLogo->setFixedSize(44, 30);
        m_previaLogo->setText(m.mono);
        m_previaLogo->setStyleSheet(
            u"border: 1.3px solid #8a8a8a; border-radius: 6px; color: #1a1503; font-weight: bold; font-size: 14px;"_s);
    }
    // Trimmed just for display; the draft keeps the name as typed. A name made only of spaces
    // shows "Mi empresa".
    const QString nombre = m_borrador.empresa.nombre.trimmed();
    m_previaNombre->setText(nombre.isEmpty() ? u"Mi empresa"_s : nombre);
    m_previaContacto->setText(config::lineaContacto(m_borrador.empresa));
}

void VistaConfiguracion::resizeEvent(QResizeEvent *e)
{
    VistaModulo::resizeEvent(e);
    // Bajo 720 px de ventana, logo y acento van uno sobre otro.
    m_columnasMarca->setDirection(window()->width() < 720 ? QBoxLayout::TopToBottom
                                                          : QBoxLayout::LeftToRight);
}

bool VistaConfiguracion::marcaEnUnaColumna() const
{
    // Asks the layout itself, so the answer reflects the last resize handled.
    return m_columnasMarca->direction() == QBoxLayout::TopToBottom;
}

void VistaConfiguracion::guardar()
{
    config::guardarConfig(m_borrador, m_ajustes);
    // Success is judged by reading the configuration back and comparing its JSON with the draft. A
    // field must therefore survive the round trip unchanged: if reading altered a value, saving
    // would be reported as failed. On a mismatch m_guardada stays as it was, so leaving the page
    // still restores the previous accent.
    const config::ConfigEmpresa escrita = config::leerConfig(m_ajustes);
    if (escrita.aJson() != m_borrador.aJson()) {
        mostrarToast(window(), u"No se pudo guardar la configuración."_s, TipoToast::Falla);
        return;
    }
    aplicarAcento(m_borrador);
    // Compared before m_guardada is overwritten; afterwards both copies would be equal and no
    // change would be detected. A new phone number, for example, doesn't count as a brand change
    // and emits neither signal.
    const bool marca = m_borrador.logo != m_guardada.logo
                       || m_borrador.empresa.nombre != m_guardada.empresa.nombre;
    m_guardada = m_borrador;
    if (marca) {
        // La barra lateral y el título se redibujan con la marca nueva.
        emit NotificadorTema::instancia()->cambiado();
        emit marcaCambiada();
    }
    mostrarToast(window(), u"Configuración guardada ✓"_s, 1800);
}

} // namespace zarvo::ui

/*
 * Keeps the current theme and accent in one shared state and derives from them the colours,
 * palette, font and style sheet of the application. aplicarTema and aplicarAcento change that
 * state and then call recalcular, which rebuilds the colours, pushes them to QApplication and
 * emits cambiado. Accent shades pass through variablesAcento as CSS text and are parsed back into
 * QColor. Code that paints by hand reads coloresActuales(), which computes the colours on first
 * use if nothing has been applied yet.
 */
#include "ui/theme/tema.h"

#include "core/comun/almacen_ajustes.h"
#include "core/config/config_empresa.h"
#include "ui/theme/estilo_controles.h"
#include "ui/theme/hoja_estilo.h"
#include "ui/theme/marca.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::ui {

namespace {

const QString kClaveTema = u"quelt_theme"_s;

using Canales = std::array<int, 3>;

// Trims the text and requires the leading #. The short form doubles each digit: #0af becomes
// #00aaff and yields 0, 170, 255. Other lengths and unparsable digits give nullopt, which callers
// use as their validity test.
std::optional<Canales> leerHex(const QString &texto)
{
    QString h = texto.trimmed();
    if (!h.startsWith(u'#'))
        return std::nullopt;
    h = h.mid(1);
    if (h.size() == 3)
        h = QString(h[0]) + h[0] + h[1] + h[1] + h[2] + h[2];
    if (h.size() != 6)
        return std::nullopt;
    Canales c{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        c[size_t(i)] = h.mid(i * 2, 2).toInt(&ok, 16);
        if (!ok)
            return std::nullopt;
    }
    return c;
}

// Channels must already be within 0..255 to fill exactly two digits; the padding turns 5 into
// "05", without which the result would be too short for leerHex.
QString aHex(const Canales &c)
{
    QString s = u"#"_s;
    for (int v : c)
        s += QString::number(v, 16).rightJustified(2, u'0');
    return s;
}

QString rgba(const Canales &c, double opacidad)
{
    return u"rgba(%1, %2, %3, %4)"_s.arg(c[0]).arg(c[1]).arg(c[2]).arg(opacidad);
}

// The strings start at the defaults, but colores starts with invalid accent colours;
// coloresActuales takes an invalid acento as the sign that recalcular has not run.
struct Estado
{
    QString tema = QString::fromLatin1(kTemaClaro);
    QString acento = QString::fromLatin1(kAcentoPorDefecto);
    ColoresTema colores;
};

// The state is built on the first call, so it does not depend on the initialisation order of
// statics in other files.
Estado &estado()
{
    static Estado e;
    return e;
}

void paletaBase(ColoresTema &c, bool oscuro)
{
    c.oscuro = oscuro;
    if (oscuro) {
        c.fondo = QColor(0x0F1722);
        c.superficie = QColor(0x16202E);
        c.superficie2 = QColor(0x1C2735);
        c.texto = QColor(0xE8EEF5);
        c.textoSuave = QColor(0xAAB7C7);
        c.linea = QColor(0x273344);
        c.cebra = QColor(0x192432);
        c.positivo = QColor(0x34D399);
        c.aviso = QColor(0xF59E0B);
        c.negativo = QColor(0xF87171);
    } else {
        c.fondo = QColor(0xEEF2F7);
        c.superficie = QColor(0xFFFFFF);
        c.superficie2 = QColor(0xF3F6FA);
        c.texto = QColor(0x0F2233);
        c.textoSuave = QColor(0x51637A);
        c.linea = QColor(0xE2E8F0);
        c.cebra = QColor(0xF6F9FC);
        c.positivo = QColor(0x059669);
        c.aviso = QColor(0xD97706);
        c.negativo = QColor(0xDC2626);
    }
    // La barra lateral es la misma en ambos temas.
    c.lateralArriba = QColor(0x001450);
    c.lateralMedio = QColor(0x00194F);
    c.lateralAbajo = QColor(0x002070);
    c.lateralTexto = QColor(0x9FB2C8);
    c.lateralTextoHover = QColor(0xE8F1FB);
}

// QColor's own text parser does not read the rgba(...) form that variablesAcento produces for
// translucent shades, so it is split by hand here.
QColor colorCss(const QString &valor)
{
    // "rgba(r, g, b, a)" con a entre 0 y 1, o un hex.
    if (valor.startsWith(u"rgba(")) {
        // Skipping 5 characters drops "rgba(" and chopping one drops ")", so "rgba(10, 143, 176,
        // 0.12)" leaves four parts to trim and convert.
        const QStringList p = valor.mid(5).chopped(1).split(u',');
        if (p.size() == 4) {
            QColor c(p[0].trimmed().toInt(), p[1].trimmed().toInt(), p[2].trimmed().toInt());
            c.setAlphaF(p[3].trimmed().toFloat());
            return c;
        }
    }
    return QColor(valor);
}

void recalcular()
{
    Estado &e = estado();
    ColoresTema c;
    // This fills only the colours that do not depend on the accent; the accent ones stay invalid
    // until the assignments below.
    paletaBase(c, e.tema == QLatin1StringView(kTemaOscuro));
    const auto v = variablesAcento(e.acento);
    c.acento = colorCss(v.value(u"--gold"_s));
    c.acentoClaro = colorCss(v.value(u"--gold-bright"_s));
    c.acentoOscuro = colorCss(v.value(u"--gold-deep"_s));
    c.sobreAcento = colorCss(v.value(u"--on-gold"_s));
    c.acentoSuave = colorCss(v.value(u"--gold-soft"_s));
    c.lateralActivoFondo = colorCss(v.value(u"--sb-active-bg"_s));
    c.lateralActivoTexto = colorCss(v.value(u"--sb-active-text"_s));
    // The monogram ends are mixed here because variablesAcento offers them only inside a
    // linear-gradient string, which colorCss cannot parse. The amounts 0.18 and 0.22 match that
    // string and must change together with it.
    const auto desde = mezclarColor(e.acento, u"#ffffff"_s, 0.18);
    const auto hasta = mezclarColor(e.acento, u"#000000"_s, 0.22);
    c.monogramaDesde = QColor(desde.value_or(e.acento));
    c.monogramaHasta = QColor(hasta.value_or(e.acento));
    c.pildoraFondo = colorCss(v.value(u"--pill-gold-bg"_s));
    c.pildoraTexto = colorCss(v.value(u"--pill-gold-tx"_s));
    // Stored before the style sheet is set and cambiado is emitted, because listeners read
    // coloresActuales(). With an invalid acento still in the state, that call would enter
    // recalcular again.
    e.colores = c;

    // Without a QApplication the colours are still computed and the signal still goes out; only
    // the palette, font and style sheet are skipped.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        instalarEstiloControles();
        QPalette p;
        p.setColor(QPalette::Window, c.fondo);
        p.setColor(QPalette::WindowText, c.texto);
        p.setColor(QPalette::Base, c.superficie);
        p.setColor(QPalette::AlternateBase, c.cebra);
        p.setColor(QPalette::Text, c.texto);
        p.setColor(QPalette::Button, c.superficie);
        p.setColor(QPalette::ButtonText, c.texto);
        p.setColor(QPalette::PlaceholderText, c.textoSuave);
        p.setColor(QPalette::Highlight, c.acento);
        p.setColor(QPalette::HighlightedText, c.sobreAcento);
        p.setColor(QPalette::ToolTipBase, c.texto);
        p.setColor(QPalette::ToolTipText, c.superficie);
        p.setColor(QPalette::Mid, c.linea);
        p.setColor(QPalette::Midlight, c.linea);
        p.setColor(QPalette::Link, c.acentoOscuro);
        QApplication::setPalette(p);
        QFont f = QApplication::font();
        f.setFamilies(
            {u"Barlow"_s, u"Segoe UI"_s, QFont().defaultFamily(), u"Arial"_s, u"sans-serif"_s});
        f.setPixelSize(13);
        QApplication::setFont(f);
        app->setStyleSheet(hojaEstilo(c));
    }
    emit NotificadorTema::instancia()->cambiado();
}

} // namespace

const ColoresTema &coloresActuales()
{
    Estado &e = estado();
    if (!e.colores.acento.isValid())
        recalcular();
    return e.colores;
}

NotificadorTema *NotificadorTema::instancia()
{
    static NotificadorTema n;
    return &n;
}

QString temaGuardado(comun::AlmacenAjustes *almacen)
{
    comun::AlmacenAjustes &a = almacen ? *almacen : comun::ajustes();
    const auto v = a.leer(kClaveTema);
    if (v && *v == QLatin1StringView(kTemaOscuro))
        return QString::fromLatin1(kTemaOscuro);
    return QString::fromLatin1(kTemaClaro);
}

void aplicarTema(const QString &tema, comun::AlmacenAjustes *almacen)
{
    // Text other than "dark" becomes "light", so the state and the store receive only those two
    // values. The state must be set before recalcular, which takes the theme from there.
    const QString t = tema == QLatin1StringView(kTemaOscuro) ? QString::fromLatin1(kTemaOscuro)
                                                             : QString::fromLatin1(kTemaClaro);
    estado().tema = t;
    comun::AlmacenAjustes &a = almacen ? *almacen : comun::ajustes();
    a.escribir(kClaveTema, t);
    recalcular();
}

QString alternarTema(comun::AlmacenAjustes *almacen)
{
    // The starting point is the stored theme, not the one in memory: with "dark" stored the result
    // is "light", and with nothing stored it is "dark".
    const QString nuevo = temaGuardado(almacen) == QLatin1StringView(kTemaOscuro)
                              ? QString::fromLatin1(kTemaClaro)
                              : QString::fromLatin1(kTemaOscuro);
    aplicarTema(nuevo, almacen);
    return nuevo;
}

bool aplicarAcento(const QString &hex)
{
    const bool valido = leerHex(hex).has_value();
    if (valido)
        estado().acento = hex.trimmed();
    // Runs even when the colour was rejected, so the colours are rebuilt with the previous accent
    // and the window title is still refreshed from the configuration.
    recalcular();
    const QString titulo = marcaActual().titulo;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == u"main")
            w->setWindowTitle(titulo);
    return valido;
}

bool aplicarAcento(const config::ConfigEmpresa &config)
{
    return aplicarAcento(config.acento.trimmed().isEmpty() ? QString::fromLatin1(kAcentoPorDefecto)
                                                           : config.acento);
}

std::optional<QString> mezclarColor(const QString &x, const QString &y, double t)
{
    const auto a = leerHex(x);
    const auto b = leerHex(y);
    if (!a || !b)
        return std::nullopt;
    Canales c{};
    for (size_t i = 0; i < 3; ++i) {
        const double v = (*a)[i] + ((*b)[i] - (*a)[i]) * t;
        // Adding 0.5 before floor rounds to the nearest integer, and the clamp matters when t lies
        // outside 0..1. Mixing #0A8FB0 with white at 0.16 gives 49.2, 160.92 and 188.64, so 49,
        // 161 and 189, or "#31a1bd".
        c[i] = std::clamp(int(std::floor(v + 0.5)), 0, 255);
    }
    return aHex(c);
}

std::optional<double> luminancia(const QString &x)
{
    const auto c = leerHex(x);
    if (!c)
        return std::nullopt;
    return (0.2126 * (*c)[0] + 0.7152 * (*c)[1] + 0.0722 * (*c)[2]) / 255.0;
}

QString colorSobreAcento(const QString &x)
{
    // The default #0A8FB0 has a luminance of about 0.46 and gets white text. An unreadable colour
    // counts as 0 and gets white too.
    return luminancia(x).value_or(0) > 0.62 ? u"#0F2233"_s : u"#FFFFFF"_s;
}

QHash<QString, QString> variablesAcento(const QString &hex)
{
    QString a = hex.trimmed();
    auto canales = leerHex(a);
    // Past this block the accent is known to be readable, either the given one or the default. The
    // unchecked dereferences of canales and mezclarColor below depend on that.
    if (!canales) {
        a = QString::fromLatin1(kAcentoPorDefecto);
        canales = leerHex(a);
    }
    const QString blanco = u"#ffffff"_s, negro = u"#000000"_s;
    const QString sobre = colorSobreAcento(a);
    return {
        {u"--gold"_s, a},
        {u"--gold-bright"_s, *mezclarColor(a, blanco, 0.16)},
        {u"--gold-deep"_s, *mezclarColor(a, negro, 0.2)},
        {u"--on-gold"_s, sobre},
        {u"--gold-soft"_s, rgba(*canales, 0.12)},
        {u"--sb-active-bg"_s, a},
        {u"--sb-active-text"_s, sobre},
        {u"--sb-mono-bg"_s, u"linear-gradient(135deg, %1, %2)"_s.arg(
                                *mezclarColor(a, blanco, 0.18), *mezclarColor(a, negro, 0.22))},
        {u"--pill-gold-bg"_s, rgba(*canales, 0.14)},
        {u"--pill-gold-tx"_s, *mezclarColor(a, negro, 0.05)},
    };
}

} // namespace zarvo::ui

#pragma once
// Tema claro u oscuro y color de acento de la empresa. Producen una hoja de estilo de Qt y
// una QPalette para toda la aplicación. Las vistas que pintan a mano toman los colores de
// coloresActuales() y se repintan con NotificadorTema::cambiado.
//
// Clases de la hoja de estilo (propiedad dinámica "clase" de un widget):
//   "primario"  botón principal en el color de acento
//   "tarjeta"   QFrame con superficie, borde y esquinas redondeadas
//   "suave"     texto atenuado
//   "titulo"    texto de título (16 px, seminegrita)
//   "tituloVista", "tituloVistaGrande", "tituloVistaFuerte"
//               título de una vista (18 px seminegrita, 20 px seminegrita, 20 px negrita)

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

namespace zarvo::config {
struct ConfigEmpresa;
}
namespace zarvo::comun {
class AlmacenAjustes;
}

namespace zarvo::ui {

inline constexpr auto kTemaClaro = "light";
inline constexpr auto kTemaOscuro = "dark";
inline constexpr auto kAcentoPorDefecto = "#0A8FB0";

struct ColoresTema
{
    bool oscuro = false;
    QColor fondo, superficie, superficie2, texto, textoSuave, linea, cebra;
    QColor positivo, aviso, negativo;
    // Barra lateral: degradado vertical de tres paradas (0, 55 %, 100 %).
    QColor lateralArriba, lateralMedio, lateralAbajo, lateralTexto, lateralTextoHover;
    // Derivados del acento.
    QColor acento, acentoClaro, acentoOscuro, sobreAcento, acentoSuave;
    QColor lateralActivoFondo, lateralActivoTexto;
    QColor monogramaDesde, monogramaHasta; // degradado a 135°
    QColor pildoraFondo, pildoraTexto;
};

// Colores del tema y el acento aplicados ahora.
const ColoresTema &coloresActuales();

// Avisa a quien pinta a mano que cambió el tema o el acento.
class NotificadorTema : public QObject
{
    Q_OBJECT
public:
    static NotificadorTema *instancia();
signals:
    void cambiado();
};

// Tema guardado en "quelt_theme": "dark" o "light" (cualquier otro valor o un fallo de
// lectura se lee como "light").
QString temaGuardado(comun::AlmacenAjustes *almacen = nullptr);
// Aplica el tema y lo guarda (un fallo al guardar se ignora).
void aplicarTema(const QString &tema, comun::AlmacenAjustes *almacen = nullptr);
// Aplica el contrario del tema guardado y lo devuelve.
QString alternarTema(comun::AlmacenAjustes *almacen = nullptr);

// Aplica el acento (#rgb o #rrggbb) a ambos temas; un color ilegible deja el anterior y
// devuelve false. Después pone en la ventana principal el título de la marca.
bool aplicarAcento(const QString &hex);
bool aplicarAcento(const config::ConfigEmpresa &config);

// Mezcla canal a canal x + (y − x) × t, redondeada y acotada a 0..255; "#rrggbb" en
// minúsculas. Un color ilegible da nullopt.
std::optional<QString> mezclarColor(const QString &x, const QString &y, double t);
// (0.2126 R + 0.7152 G + 0.0722 B) / 255, sin corrección gamma; nullopt si es ilegible.
std::optional<double> luminancia(const QString &x);
// "#0F2233" sobre acentos claros (luminancia > 0.62), si no "#FFFFFF".
QString colorSobreAcento(const QString &x);
// Variables de estilo del acento ("--gold", "--gold-bright", …) con sus valores en texto.
QHash<QString, QString> variablesAcento(const QString &hex);

} // namespace zarvo::ui

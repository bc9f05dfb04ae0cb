// Lector XLSX: el archivo es un zip con partes XML. El zip se lee con minizip, la misma
// biblioteca que usa libxlsxwriter: otra copia de minizip en el proceso (la que trae QuaZip)
// choca con la suya y tumba la escritura de libros. Se leen las relaciones para llegar al
// libro y a sus hojas, la tabla de textos compartidos y los datos de cada hoja, en flujo y
// con topes, para que un archivo dañado o desmesurado termine en un mensaje y no en un cuelgue.

#include "core/budget/importacion/escaner_xml.h"
#include "core/budget/importacion/lectores.h"
#include "core/budget/importacion/zip_xlsx.h"

#include <QDir>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::budget::detalle {

namespace {

constexpr qint64 kMaxFilas = 1'048'576;
constexpr qint64 kMaxColumnas = 16'384;

template<typename T>
using Res = std::expected<T, QString>;

struct Relacion
{
    QString id;
    QString tipo;
    QString destino;
};

struct HojaDeclarada
{
    QString nombre;
    QString rid;
};

// Carpeta de una parte ("xl/workbook.xml" → "xl").
QString carpetaDe(const QString &parte)
{
    const qsizetype barra = parte.lastIndexOf(u'/');
    return barra < 0 ? QString() : parte.left(barra);
}

QString resolver(const QString &carpeta, const QString &destino)
{
    if (destino.startsWith(u'/'))
        return QDir::cleanPath(destino.mid(1));
    return QDir::cleanPath(carpeta.isEmpty() ? destino : carpeta + u'/' + destino);
}

// Deshace los escapes "_x000D_" con que el formato guarda los caracteres de control.
QString desescapar(QString t)
{
    if (!t.contains("_x"_L1))
        return t;
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i) == u'_' && i + 6 < t.size() && t.at(i + 1) == u'x' && t.at(i + 6) == u'_') {
            bool ok = false;
            const uint codigo = QStringView(t).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                r.append(QChar(char16_t(codigo)));
                i += 6;
                continue;
            }
        }
        r.append(t.at(i));
    }
    return r;
}

// Texto de un elemento de texto enriquecido (<si> o <is>), en UTF-8: la suma de sus <t>,
// sin las lecturas fonéticas (<rPh>). Deja el lector en el cierre del elemento.
bool leerTextoRico(EscanerXml &x, QByteArray &texto, int profundidad = 0)
{
    if (profundidad > 32)
        return false;
    for (;;) {
        switch (x.siguiente()) {
        case EscanerXml::Evento::Inicio:
            if (x.nombre() == "t") {
                if (!x.textoDelElemento(texto))
                    return false;
            } else if (x.nombre() == "r") {
                if (!leerTextoRico(x, texto, profundidad + 1))
                    return false;
            } else if (!x.saltarElemento()) {
                return false;
            }
            break;
        case EscanerXml::Evento::Fin:
            return true;
        case EscanerXml::Evento::Texto:
            break;
        default:
            return false;
        }
    }
}

// Entero sin signo de un texto ("12", " 7 "); nada si no lo es.
std::optional<qint64> enteroDe(QByteArrayView t)
{
    t = t.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    qint64 n = 0;
    for (const char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Número de una celda: la forma decimal o científica de siempre, con signo opcional.
std::optional<double> numeroDe(QByteArrayView t)
{
    t = t.trimmed();
    if (t.startsWith('+'))
        t = t.sliced(1);
    if (t.isEmpty())
        return std::nullopt;
    double d = 0;
    const auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec != std::errc() || fin != t.data() + t.size() || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QList<Relacion> leerRelaciones(const QByteArray &xml)
{
    QList<Relacion> rels;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != "Relationship"_L1)
            continue;
        const auto a = x.attributes();
        if (a.value("TargetMode"_L1).compare("External"_L1, Qt::CaseInsensitive) == 0)
            continue;
        rels.append({a.value("Id"_L1).toString(), a.value("Type"_L1).toString(),
                     a.value("Target"_L1).toString()});
    }
    return rels;
}

// Relaciones de una parte ("xl/workbook.xml" → "xl/_rels/workbook.xml.rels"); vacío si faltan.
QList<Relacion> relacionesDe(LibroXlsx &libro, const QString &parte)
{
    const QString carpeta = carpetaDe(parte);
    const QString nombre = parte.mid(carpeta.isEmpty() ? 0 : carpeta.size() + 1);
    const QString ruta
        = (carpeta.isEmpty() ? QString() : carpeta + u'/') + "_rels/"_L1 + nombre + ".rels"_L1;
    const auto xml = libro.leerParte(ruta);
    return xml ? leerRelaciones(*xml) : QList<Relacion>();
}

bool esTipo(const Relacion &r, QLatin1StringView sufijo)
{
    return r.tipo.endsWith(sufijo, Qt::CaseInsensitive);
}

Res<QStringList> leerCompartidos(ParteZip &f)
{
    QStringList textos;
    EscanerXml x(f);
    QByteArray texto;
    for (;;) {
        const auto ev = x.siguiente();
        if (ev == EscanerXml::Evento::FinDocumento || ev == EscanerXml::Evento::Error)
            break;
        if (ev != EscanerXml::Evento::Inicio || x.nombre() != "si")
            continue;
        // Más textos que celdas posibles: la tabla no puede ser de un libro real.
        if (textos.size() >= kMaxCeldasLibro)
            return std::unexpected(
                QStringLiteral("La tabla de textos compartidos del libro tiene más de %1 "
                               "textos; el archivo no se importará.")
                    .arg(kMaxCeldasLibro));
        texto.clear();
        if (!leerTextoRico(x, texto))
            break;
        textos.append(desescapar(QString::fromUtf8(texto)));
    }
    if (f.fallo())
        return std::unexpected(f.mensajeFalla());
    if (x.fallo())
        return std::unexpected(
            QStringLiteral("La tabla de textos compartidos del libro está dañada."));
    return textos;
}

// "B12" → columna 1, fila 11. Falso si la referencia no tiene esa forma o se sale de la hoja.
bool leerReferencia(QByteArrayView ref, qint64 *fila, qint64 *columna)
{
    qsizetype i = 0;
    qint64 c = 0;
    while (i < ref.size()
           && ((ref.at(i) >= 'A' && ref.at(i) <= 'Z') || (ref.at(i) >= 'a' && ref.at(i) <= 'z'))) {
        c = c * 26 + ((ref.at(i) & ~0x20) - 'A' + 1);
        if (c > kMaxColumnas)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    const auto f = enteroDe(ref.sliced(i));
    if (!f || *f < 1 || *f > kMaxFilas)
        return false;
    *fila = *f - 1;
    *columna = c - 1;
    return true;
}

struct ContextoHoja
{
    QString nombre;
    const QStringList *compartidos = nullptr; // nulo si el libro no trae la tabla
    bool sistema1904 = false;
};

// Lee un <c> y deja el lector en su cierre. `valor` es un búfer que se reutiliza. Si el XML
// se rompe a medio camino devuelve una celda vacía: quien llama mira la falla del lector.
Res<Celda> leerCelda(EscanerXml &x, const ContextoHoja &ctx, QByteArray &valor)
{
    const QByteArray tipo = x.atributo("t").value_or(QByteArrayView()).toByteArray();
    valor.clear();
    bool hayValor = false;
    bool bien = true;
    for (bool seguir = true; seguir && bien;) {
        switch (x.siguiente()) {
        case EscanerXml::Evento::Inicio:
            if (x.nombre() == "v") {
                valor.clear();
                bien = x.textoDelElemento(valor);
                hayValor = true;
            } else if (x.nombre() == "is") {
                valor.clear();
                bien = leerTextoRico(x, valor);
                if (bien)
                    valor = desescapar(QString::fromUtf8(valor)).toUtf8();
                hayValor = true;
            } else {
                bien = x.saltarElemento(); // fórmula y extensiones: solo cuenta el valor guardado
            }
            break;
        case EscanerXml::Evento::Fin:
            seguir = false;
            break;
        case EscanerXml::Evento::Texto:
            break;
        default:
            bien = false;
        }
    }
    if (!bien || !hayValor)
        return Celda(); // sin valor: fórmula sin valor calculado o celda solo con formato
    if (tipo == "s") {
        if (!ctx.compartidos)
            return std::unexpected(
                QStringLiteral("Falta la tabla de textos compartidos del libro; la hoja «%1» no "
                               "se puede leer.")
                    .arg(ctx.nombre));
        const auto i = enteroDe(valor);
        if (!i || *i >= ctx.compartidos->size())
            return std::unexpected(
                QStringLiteral("La hoja «%1» usa un texto compartido que no existe.")
                    .arg(ctx.nombre));
        const QString &t = ctx.compartidos->at(qsizetype(*i));
        return t.isEmpty() ? Celda() : Celda(t);
    }
    if (tipo == "str" || tipo == "inlineStr") {
        const QString t = desescapar(QString::fromUtf8(valor));
        return t.isEmpty() ? Celda() : Celda(t);
    }
    if (tipo == "b") {
        const QByteArrayView v = QByteArrayView(valor).trimmed();
        return Celda(v == "1" || v.compare("true", Qt::CaseInsensitive) == 0);
    }
    if (tipo == "e")
        return Celda(); // #DIV/0! y similares no son un valor
    if (tipo == "d") {
        const auto serial = serialDeTextoIso(QString::fromUtf8(valor), ctx.sistema1904);
        return serial ? Celda(*serial) : Celda();
    }
    const auto d = numeroDe(valor);
    return d ? Celda(*d) : Celda();
}

Res<Hoja> leerHojaXml(ParteZip &f, const ContextoHoja &ctx, CuentaLibro *cuenta)
{
    AcumuladorFilas acumulador(ctx.nombre, cuenta);
    EscanerXml x(f);
    bool enDatos = false;
    qint64 fila = -1;
    qint64 columna = -1;
    QByteArray valor;
    for (;;) {
        const auto ev = x.siguiente();
        if (ev == EscanerXml::Evento::FinDocumento || ev == EscanerXml::Evento::Error)
            break;
        if (ev == EscanerXml::Evento::Fin && x.nombre() == "sheetData")
            enDatos = false;
        if (ev != EscanerXml::Evento::Inicio)
            continue;
        if (x.nombre() == "sheetData") {
            enDatos = true;
        } else if (enDatos && x.nombre() == "row") {
            const QByteArrayView textoR = x.atributo("r").value_or(QByteArrayView()).trimmed();
            const auto r = enteroDe(textoR.startsWith('-') ? textoR.sliced(1) : textoR);
            // Un número negativo es una fila fuera de rango; sin número, la fila siguiente.
            fila = r ? (textoR.startsWith('-') ? -1 : *r - 1) : fila + 1;
            if (fila < 0 || fila >= kMaxFilas)
                return std::unexpected(
                    QStringLiteral("La hoja «%1» está dañada: tiene una fila fuera de rango.")
                        .arg(ctx.nombre));
            columna = -1;
        } else if (enDatos && x.nombre() == "c") {
            const auto ref = x.atributo("r").value_or(QByteArrayView());
            if (ref.isEmpty()) {
                ++columna;
                if (fila < 0)
                    fila = 0;
            } else if (!leerReferencia(ref, &fila, &columna)) {
                return std::unexpected(
                    QStringLiteral("La hoja «%1» está dañada: la referencia de celda «%2» no es "
                                   "válida.")
                        .arg(ctx.nombre,
                             QString::fromUtf8(ref.first(std::min<qsizetype>(ref.size(), 20)))));
            }
            if (columna >= kMaxColumnas)
                return std::unexpected(
                    QStringLiteral("La hoja «%1» está dañada: tiene una columna fuera de rango.")
                        .arg(ctx.nombre));
            auto celda = leerCelda(x, ctx, valor);
            if (!celda)
                return std::unexpected(celda.error());
            if (x.fallo())
                break;
            if (!acumulador.poner(fila, columna, std::move(*celda)))
                return std::unexpected(acumulador.error());
        }
    }
    if (f.fallo())
        return std::unexpected(f.mensajeFalla()); // el zip no se pudo descomprimir o se pasó
    if (x.fallo())
        return std::unexpected(
            QStringLiteral("La hoja «%1» está dañada: su contenido no se puede leer (línea %2).")
                .arg(ctx.nombre)
                .arg(x.linea()));
    Hoja hoja{ctx.nombre, {}, {}};
    hoja.filas = std::move(acumulador).filas(&hoja.numeros);
    return hoja;
}

// Dónde está cada cosa del libro: su parte, su sistema de fechas, la tabla de textos y la
// parte de cada hoja (vacía si la relación falta).
struct EstructuraLibro
{
    QString parte;
    bool sistema1904 = false;
    QString compartidos;
    QList<std::pair<QString, QString>> hojas; // nombre → parte
};

Res<EstructuraLibro> estructuraLibro(LibroXlsx &libro)
{
    // El libro se encuentra por la relación principal del paquete; si falta, en su lugar usual.
    QString partePrincipal = u"xl/workbook.xml"_s;
    for (const auto &r : relacionesDe(libro, QString()))
        if (esTipo(r, "/officeDocument"_L1)) {
            partePrincipal = resolver(QString(), r.destino);
            break;
        }
    const auto xmlLibro = libro.leerParte(partePrincipal);
    if (!xmlLibro)
        return std::unexpected(xmlLibro.error().isEmpty()
                                   ? QStringLiteral("El archivo no contiene un libro de Excel.")
                                   : xmlLibro.error());

    bool sistema1904 = false;
    QList<HojaDeclarada> declaradas;
    {
        QXmlStreamReader x(*xmlLibro);
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = x.attributes();
            if (x.name() == "workbookPr"_L1) {
                const auto v = a.value("date1904"_L1);
                sistema1904 = v == "1"_L1 || v.compare("true"_L1, Qt::CaseInsensitive) == 0;
            } else if (x.name() == "sheet"_L1) {
                HojaDeclarada h{a.value("name"_L1).toString(), {}};
                // El atributo r:id lleva prefijo; su espacio de nombres cambia entre variantes.
                for (const auto &at : a)
                    if (at.name() == "id"_L1 && !at.namespaceUri().isEmpty())
                        h.rid = at.value().toString();
                declaradas.append(h);
            }
        }
        if (x.hasError())
            return std::unexpected(
                QStringLiteral("El libro está dañado: la lista de hojas no se puede leer."));
    }
    if (declaradas.isEmpty())
        return std::unexpected(QStringLiteral("El libro no tiene hojas."));

    const QString carpetaLibro = carpetaDe(partePrincipal);
    const QList<Relacion> rels = relacionesDe(libro, partePrincipal);
    EstructuraLibro e{partePrincipal, sistema1904, {}, {}};
    for (const auto &r : rels)
        if (esTipo(r, "/sharedStrings"_L1))
            e.compartidos = resolver(carpetaLibro, r.destino);
    for (const auto &d : declaradas) {
        QString parte;
        for (const auto &r : rels)
            if (r.id == d.rid)
                parte = resolver(carpetaLibro, r.destino);
        e.hojas.append({d.nombre, parte});
    }
    return e;
}

} // namespace

std::expected<PartesXlsx, QString> partesXlsx(const QByteArray &bytes)
{
    LibroXlsx libro(bytes);
    if (!libro.abierto())
        return std::unexpected(mensajeDanado());
    auto e = estructuraLibro(libro);
    if (!e)
        return std::unexpected(e.error());
    return PartesXlsx{e->parte, e->hojas};
}

std::expected<QList<Hoja>, QString> leerXlsx(const QByteArray &bytes)
{
    LibroXlsx libro(bytes);
    if (!libro.abierto())
        return std::unexpected(mensajeDanado());
    auto e = estructuraLibro(libro);
    if (!e)
        return std::unexpected(e.error());
    const bool sistema1904 = e->sistema1904;
    const QString parteCompartidos = e->compartidos;

    QStringList compartidos;
    bool hayCompartidos = false;
    if (!parteCompartidos.isEmpty()) {
        auto f = libro.abrirParte(parteCompartidos);
        if (!f && !f.error().isEmpty())
            return std::unexpected(f.error());
        if (f) {
            auto leidos = leerCompartidos(**f);
            if (!leidos)
                return std::unexpected(leidos.error());
            if (!(*f)->terminarBien())
                return std::unexpected((*f)->mensajeFalla());
            compartidos = std::move(*leidos);
            hayCompartidos = true;
        }
    }

    QList<Hoja> hojas;
    CuentaLibro cuenta;
    for (const auto &[nombre, parte] : e->hojas) {
        auto f = parte.isEmpty() ? Res<std::unique_ptr<ParteZip>>(std::unexpected(QString()))
                                 : libro.abrirParte(parte);
        if (!f)
            return std::unexpected(
                f.error().isEmpty()
                    ? QStringLiteral("Falta la hoja «%1» dentro del archivo.").arg(nombre)
                    : f.error());
        const ContextoHoja ctx{nombre, hayCompartidos ? &compartidos : nullptr, sistema1904};
        auto hoja = leerHojaXml(**f, ctx, &cuenta);
        if (!hoja)
            return std::unexpected(hoja.error());
        if (!(*f)->terminarBien())
            return std::unexpected((*f)->mensajeFalla());
        hojas.append(std::move(*hoja));
    }
    return hojas;
}

} // namespace zarvo::budget::detalle

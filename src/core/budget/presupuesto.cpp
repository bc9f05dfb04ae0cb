/*
 * Creates the values a budget starts from: a single line, empty project data, a new document with
 * the company's percentages, and a sample one. Lines made here get their id from comun::generarId,
 * and whatever is not set keeps the defaults of the structs. The last function instead loads a
 * document from a settings store, handing the stored text to presupuestoDesdeTexto so that it gets
 * the same reading and correction as other JSON text.
 */
#include "core/budget/presupuesto.h"

#include "core/comun/almacen_ajustes.h"
#include "core/comun/ids.h"
#include "core/config/config_empresa.h"

namespace zarvo::budget {

LineaPresupuesto nuevaLinea(TipoLinea tipo)
{
    LineaPresupuesto l;
    l.id = comun::generarId();
    l.tipo = tipo;
    // Only headings get a placeholder description; an item starts with an empty one, and with
    // quantity and price 0.
    if (tipo == TipoLinea::Titulo)
        l.descripcion = QStringLiteral("Nuevo título");
    else if (tipo == TipoLinea::Subtitulo)
        l.descripcion = QStringLiteral("Nuevo subtítulo");
    return l;
}

Antecedentes antecedentesVacios()
{
    return {};
}

Presupuesto nuevoPresupuesto(const config::ConfigEmpresa &empresa)
{
    Presupuesto p;
    p.ggPct = empresa.ggPct;
    p.utilidadPct = empresa.utilidadPct;
    p.ivaPct = empresa.ivaPct;
    return p;
}

Presupuesto presupuestoEjemplo()
{
    Presupuesto p;
    p.nombre = QStringLiteral("Proyecto Tadeo Munir");
    p.archivo = QStringLiteral("Ppto-000004");
    p.ggPct = 15;
    p.utilidadPct = 20;
    p.ivaPct = 19;
    p.antecedentes.licitacion = QStringLiteral("Proyecto Casa PV01");
    p.antecedentes.propietario = QStringLiteral("Tadeo Munir");
    p.antecedentes.direccion = QStringLiteral("Pasaje Central");
    p.antecedentes.comuna = QStringLiteral("Puerto Varas");
    p.antecedentes.fechaApertura = QStringLiteral("2022-02-25");
    p.antecedentes.plazoDias = 10;

    struct Fila
    {
        TipoLinea tipo;
        const char16_t *descripcion;
        const char16_t *unidad;
        double cantidad;
        double precio;
    };
    static constexpr Fila kFilas[] = {
        {TipoLinea::Titulo, u"Obras preliminares", u"", 0, 0},
        {TipoLinea::Partida, u"Instalación de faena", u"m²", 250, 8500},
        {TipoLinea::Partida, u"Replanteo y trazado", u"gl", 1, 1250000},
        {TipoLinea::Partida, u"Cierre provisorio", u"m", 120, 18500},
        {TipoLinea::Titulo, u"Movimiento de tierras", u"", 0, 0},
        {TipoLinea::Partida, u"Excavación masiva", u"m³", 1250, 4250},
        {TipoLinea::Partida, u"Relleno y compactación", u"m³", 980, 2850},
        {TipoLinea::Titulo, u"Obras de hormigón", u"", 0, 0},
        {TipoLinea::Subtitulo, u"Fundaciones", u"", 0, 0},
        {TipoLinea::Partida, u"Hormigón de limpieza", u"m³", 35, 95000},
        {TipoLinea::Partida, u"Fundaciones corridas", u"m³", 210, 185000},
        {TipoLinea::Subtitulo, u"Elevación", u"", 0, 0},
        {TipoLinea::Partida, u"Muros de hormigón", u"m³", 185, 210000},
    };
    // Order carries the hierarchy: a line holds no reference to its heading, so moving a row in
    // the table changes the chapter it falls under.
    for (const Fila &f : kFilas) {
        LineaPresupuesto l;
        l.id = comun::generarId();
        l.tipo = f.tipo;
        l.descripcion = QString::fromUtf16(f.descripcion);
        l.unidad = QString::fromUtf16(f.unidad);
        l.cantidad = f.cantidad;
        l.precioUnitario = f.precio;
        p.lineas.append(l);
    }
    return p;
}

std::optional<Presupuesto> leerPresupuestoLegado(comun::AlmacenAjustes *almacen)
{
    // A null pointer selects the store returned by comun::ajustes().
    comun::AlmacenAjustes &a = almacen ? *almacen : comun::ajustes();
    const auto texto = a.leer(QStringLiteral("quelt_presupuesto_v2"));
    // A missing key and unreadable text both end as nullopt, and no error or warning pointer is
    // passed below, so the caller cannot tell them apart.
    if (!texto)
        return std::nullopt;
    return presupuestoDesdeTexto(texto->toUtf8());
}

} // namespace zarvo::budget

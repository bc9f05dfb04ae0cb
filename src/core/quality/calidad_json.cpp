// Conversión JSON del registro de calidad y tablas de sus textos enumerados. Cada fila de cada
// lista conserva sus claves desconocidas, igual que el registro y el plan.

#include "core/comun/json_lectura.h"
#include "core/quality/calidad.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonValue>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zarvo::quality {

namespace {

template<typename E>
struct FilaEnum
{
    E valor;
    QLatin1StringView texto;
    const char16_t *etiqueta;
};

constexpr FilaEnum<EstadoPac> kEstadosPac[]
    = {{EstadoPac::Borrador, "borrador"_L1, u"Borrador"},
       {EstadoPac::Entrega, "entrega"_L1, u"En entrega / revisión"},
       {EstadoPac::Aprobado, "aprobado"_L1, u"Aprobado"},
       {EstadoPac::Obra, "obra"_L1, u"Vigente en obra"}};
constexpr FilaEnum<TipoPunto> kTiposPunto[] = {{TipoPunto::R, "R"_L1, u"R · Registro"},
                                               {TipoPunto::P, "P"_L1, u"P · Inspección"},
                                               {TipoPunto::H, "H"_L1, u"H · Retención"}};
constexpr FilaEnum<ResultadoItem> kResultados[]
    = {{ResultadoItem::Pendiente, "pendiente"_L1, u"Pendiente"},
       {ResultadoItem::Aprobado, "aprobado"_L1, u"Aprobado"},
       {ResultadoItem::Rechazado, "rechazado"_L1, u"Rechazado"},
       {ResultadoItem::Observado, "observado"_L1, u"Observado"}};
constexpr FilaEnum<EstadoNc> kEstadosNc[] = {{EstadoNc::Abierta, "abierta"_L1, u"Abierta"},
                                             {EstadoNc::EnProceso, "en-proceso"_L1, u"En proceso"},
                                             {EstadoNc::Cerrada, "cerrada"_L1, u"Cerrada"}};
constexpr FilaEnum<TipoRiesgo> kTiposRiesgo[]
    = {{TipoRiesgo::Riesgo, "riesgo"_L1, u"Riesgo"},
       {TipoRiesgo::Oportunidad, "oportunidad"_L1, u"Oportunidad"}};
constexpr FilaEnum<AccionRiesgo> kAcciones[]
    = {{AccionRiesgo::Mitigar, "mitigar"_L1, u"Mitigar"},
       {AccionRiesgo::Eliminar, "eliminar"_L1, u"Eliminar"},
       {AccionRiesgo::Transferir, "transferir"_L1, u"Transferir"},
       {AccionRiesgo::Aceptar, "aceptar"_L1, u"Aceptar"},
       {AccionRiesgo::Explotar, "explotar"_L1, u"Explotar"}};
constexpr FilaEnum<EstadoRiesgo> kEstadosRiesgo[]
    = {{EstadoRiesgo::Abierto, "abierto"_L1, u"Abierto"},
       {EstadoRiesgo::Tratamiento, "tratamiento"_L1, u"En tratamiento"},
       {EstadoRiesgo::Cerrado, "cerrado"_L1, u"Cerrado"}};
constexpr FilaEnum<EstadoObjetivo> kEstadosObjetivo[]
    = {{EstadoObjetivo::EnCurso, "en-curso"_L1, u"En curso"},
       {EstadoObjetivo::Cumplido, "cumplido"_L1, u"Cumplido"},
       {EstadoObjetivo::NoCumplido, "no-cumplido"_L1, u"No cumplido"}};
constexpr FilaEnum<NivelRiesgo> kNiveles[] = {{NivelRiesgo::Bajo, "bajo"_L1, u"Bajo"},
                                              {NivelRiesgo::Medio, "medio"_L1, u"Medio"},
                                              {NivelRiesgo::Alto, "alto"_L1, u"Alto"},
                                              {NivelRiesgo::Critico, "critico"_L1, u"Crítico"}};

template<typename E, size_t N>
const FilaEnum<E> &filaDe(const FilaEnum<E> (&tabla)[N], E v)
{
    for (const auto &f : tabla)
        if (f.valor == v)
            return f;
    return tabla[0];
}

// El primer valor de cada tabla es el de por defecto de su campo.
template<typename E, size_t N>
E valorDe(const FilaEnum<E> (&tabla)[N], const QString &t)
{
    for (const auto &f : tabla)
        if (t == f.texto)
            return f.valor;
    return tabla[0].valor;
}

QString textoEnum(const QJsonObject &o, QLatin1StringView clave)
{
    return o.value(clave).toString();
}

QString texto(const QJsonObject &o, QLatin1StringView clave, const QString &porDefecto = {})
{
    QString t = porDefecto;
    json::leerTexto(o, clave, t);
    return t;
}

double numero(const QJsonObject &o, QLatin1StringView clave, double porDefecto)
{
    double n = porDefecto;
    json::leerNumero(o, clave, n);
    return std::isfinite(n) ? n : porDefecto;
}

std::optional<QString> partida(const QJsonObject &o)
{
    return json::textoOpcional(o, "partidaId"_L1);
}

QJsonValue partidaJson(const std::optional<QString> &p)
{
    return p ? QJsonValue(*p) : QJsonValue(QJsonValue::Null);
}

template<typename T, typename F>
QList<T> leerLista(const QJsonObject &o, QLatin1StringView clave, F leer)
{
    QList<T> lista;
    const QJsonArray a = o.value(clave).toArray();
    lista.reserve(a.size());
    for (const QJsonValue &v : a)
        if (v.isObject())
            lista.append(leer(v.toObject()));
    return lista;
}

template<typename T, typename F>
QJsonArray escribirLista(const QList<T> &lista, F escribir)
{
    QJsonArray a;
    for (const T &x : lista)
        a.append(escribir(x));
    return a;
}

// Une las claves propias sobre las desconocidas guardadas.
QJsonObject con(QJsonObject base,
                std::initializer_list<std::pair<QLatin1StringView, QJsonValue>> propias)
{
    for (const auto &[k, v] : propias)
        base.insert(k, v);
    return base;
}

Norma leerNorma(const QJsonObject &o)
{
    return {texto(o, "id"_L1), texto(o, "codigo"_L1), texto(o, "titulo"_L1),
            json::sinClaves(o, {"id"_L1, "codigo"_L1, "titulo"_L1})};
}
QJsonObject escribir(const Norma &x)
{
    return con(x.extra, {{"id"_L1, x.id}, {"codigo"_L1, x.codigo}, {"titulo"_L1, x.titulo}});
}

ResponsableCalidad leerResponsable(const QJsonObject &o)
{
    return {texto(o, "id"_L1), texto(o, "nombre"_L1), texto(o, "cargo"_L1), texto(o, "rol"_L1),
            json::sinClaves(o, {"id"_L1, "nombre"_L1, "cargo"_L1, "rol"_L1})};
}
QJsonObject escribir(const ResponsableCalidad &x)
{
    return con(
        x.extra,
        {{"id"_L1, x.id}, {"nombre"_L1, x.nombre}, {"cargo"_L1, x.cargo}, {"rol"_L1, x.rol}});
}

CargoOrganigrama leerCargo(const QJsonObject &o)
{
    return {texto(o, "id"_L1),
            texto(o, "cargo"_L1),
            texto(o, "nombre"_L1),
            texto(o, "dependeDe"_L1),
            texto(o, "funciones"_L1),
            json::sinClaves(o, {"id"_L1, "cargo"_L1, "nombre"_L1, "dependeDe"_L1, "funciones"_L1})};
}
QJsonObject escribir(const CargoOrganigrama &x)
{
    return con(x.extra, {{"id"_L1, x.id},
                         {"cargo"_L1, x.cargo},
                         {"nombre"_L1, x.nombre},
                         {"dependeDe"_L1, x.dependeDe},
                         {"funciones"_L1, x.funciones}});
}

Comunicacion leerComunicacion(const QJsonObject &o)
{
    return {texto(o, "id"_L1),
            texto(o, "tema"_L1),
            texto(o, "emisor"_L1),
            texto(o, "receptor"_L1),
            texto(o, "frecuencia"_L1),
            texto(o, "medio"_L1),
            json::sinClaves(
                o, {"id"_L1, "tema"_L1, "emisor"_L1, "receptor"_L1, "frecuencia"_L1, "medio"_L1})};
}
QJsonObject escribir(const Comunicacion &x)
{
    return con(x.extra, {{"id"_L1, x.id},
                         {"tema"_L1, x.tema},
                         {"emisor"_L1, x.emisor},
                         {"receptor"_L1, x.receptor},
                         {"frecuencia"_L1, x.frecuencia},
                         {"medio"_L1, x.medio}});
}

DocumentoControlado leerDocumento(const QJsonObject &o)
{
    return {texto(o, "id"_L1),
            texto(o, "codigo"_L1),
            texto(o, "nombre"_L1),
            texto(o, "version"_L1, u"01"_s),
            texto(o, "control"_L1),
            json::sinClaves(o, {"id"_L1, "codigo"_L1, "nombre"_L1, "version"_L1, "control"_L1})};
}
QJsonObject escribir(const DocumentoControlado &x)
{
    return con(x.extra, {{"id"_L1, x.id},
                         {"codigo"_L1, x.codigo},
                         {"nombre"_L1, x.nombre},
                         {"version"_L1, x.version},
                         {"control"_L1, x.control}});
}

EntradaHistorial leerEntrada(const QJsonObject &o)
{
    return {texto(o, "id"_L1),
            texto(o, "version"_L1),
            texto(o, "fecha"_L1),
            valorDe(kEstadosPac, textoEnum(o, "estado"_L1)),
            texto(o, "nota"_L1),
            texto(o, "autor"_L1),
            json::sinClaves(
                o, {"id"_L1, "version"_L1, "fecha"_L1, "estado"_L1, "nota"_L1, "autor"_L1})};
}
QJsonObject escribir(const EntradaHistorial &x)
{
    return con(x.extra, {{"id"_L1, x.id},
                         {"version"_L1, x.version},
                         {"fecha"_L1, x.fecha},
                         {"estado"_L1, aTexto(x.estado)},
                         {"nota"_L1, x.nota},
                         {"autor"_L1, x.autor}});
}

PlanAseguramiento leerPac(const QJsonObject &o)
{
    PlanAseguramiento p;
    p.objetivo = texto(o, "objetivo"_L1);
    p.alcance = texto(o, "alcance"_L1);
    p.politica = texto(o, "politica"_L1);
    p.auditorias = texto(o, "auditorias"_L1);
    p.normas = leerLista<Norma>(o, "normas"_L1, leerNorma);
    p.responsables = leerLista<ResponsableCalidad>(o, "responsables"_L1, leerResponsable);
    p.organigrama = leerLista<CargoOrganigrama>(o, "organigrama"_L1, leerCargo);
    p.comunicaciones = leerLista<Comunicacion>(o, "comunicaciones"_L1, leerComunicacion);
    p.documentos = leerLista<DocumentoControlado>(o, "documentos"_L1, leerDocumento);
    p.version = texto(o, "version"_L1, u"01"_s);
    p.estado = valorDe(kEstadosPac, textoEnum(o, "estado"_L1));
    p.aprobadoPor = texto(o, "aprobadoPor"_L1);
    p.fechaAprobacion = texto(o, "fechaAprobacion"_L1);
    p.historial = leerLista<EntradaHistorial>(o, "historial"_L1, leerEntrada);
    p.extra = json::sinClaves(o, {"objetivo"_L1, "alcance"_L1, "politica"_L1, "auditorias"_L1,
                                  "normas"_L1, "responsables"_L1, "organigrama"_L1,
                                  "comunicaciones"_L1, "documentos"_L1, "version"_L1, "estado"_L1,
                                  "aprobadoPor"_L1, "fechaAprobacion"_L1, "historial"_L1});
    return p;
}

QJsonObject escribir(const PlanAseguramiento &p)
{
    const auto fila = [](const auto &x) {
        return escribir(x);
    };
    return con(p.extra, {{"objetivo"_L1, p.objetivo},
                         {"alcance"_L1, p.alcance},
                         {"politica"_L1, p.politica},
                         {"auditorias"_L1, p.auditorias},
                         {"normas"_L1, escribirLista(p.normas, fila)},
                         {"responsables"_L1, escribirLista(p.responsables, fila)},
                         {"organigrama"_L1, escribirLista(p.organigrama, fila)},
                         {"comunicaciones"_L1, escribirLista(p.comunicaciones, fila)},
                         {"documentos"_L1, escribirLista(p.documentos, fila)},
                         {"version"_L1, p.version},
                         {"estado"_L1, aTexto(p.estado)},
                         {"aprobadoPor"_L1, p.aprobadoPor},
                         {"fechaAprobacion"_L1, p.fechaAprobacion},
                         {"historial"_L1, escribirLista(p.historial, fila)}});
}

PuntoControl leerPunto(const QJsonObject &o)
{
    PuntoControl p;
    p.id = texto(o, "id"_L1);
    p.partidaId = partida(o);
    p.actividad = texto(o, "actividad"_L1);
    p.caracteristica = texto(o, "caracteristica"_L1);
    p.norma = texto(o, "norma"_L1);
    p.tolerancia = texto(o, "tolerancia"_L1);
    p.frecuencia = texto(o, "frecuencia"_L1);
    p.tipo = tipoPuntoDesde(textoEnum(o, "tipo"_L1));
    p.responsable = texto(o, "responsable"_L1);
    p.registro = texto(o, "registro"_L1);
    p.extra = json::sinClaves(o, {"id"_L1, "partidaId"_L1, "actividad"_L1, "caracteristica"_L1,
                                  "norma"_L1, "tolerancia"_L1, "frecuencia"_L1, "tipo"_L1,
                                  "responsable"_L1, "registro"_L1});
    return p;
}
QJsonObject escribir(const PuntoControl &p)
{
    return con(p.extra, {{"id"_L1, p.id},
                         {"partidaId"_L1, partidaJson(p.partidaId)},
                         {"actividad"_L1, p.actividad},
                         {"caracteristica"_L1, p.caracteristica},
                         {"norma"_L1, p.norma},
                         {"tolerancia"_L1, p.tolerancia},
                         {"frecuencia"_L1, p.frecuencia},
                         {"tipo"_L1, aTexto(p.tipo)},
                         {"responsable"_L1, p.responsable},
                         {"registro"_L1, p.registro}});
}

ItemProtocolo leerItem(const QJsonObject &o)
{
    return {
        texto(o, "id"_L1),
        texto(o, "descripcion"_L1),
        texto(o, "criterio"_L1),
        valorDe(kResultados, textoEnum(o, "resultado"_L1)),
        texto(o, "obs"_L1),
        json::sinClaves(o, {"id"_L1, "descripcion"_L1, "criterio"_L1, "resultado"_L1, "obs"_L1})};
}
QJsonObject escribir(const ItemProtocolo &x)
{
    return con(x.extra, {{"id"_L1, x.id},
                         {"descripcion"_L1, x.descripcion},
                         {"criterio"_L1, x.criterio},
                         {"resultado"_L1, aTexto(x.resultado)},
                         {"obs"_L1, x.obs}});
}

Protocolo leerProtocolo(const QJsonObject &o)
{
    Protocolo p;
    p.id = texto(o, "id"_L1);
    p.codigo = texto(o, "codigo"_L1);
    p.titulo = texto(o, "titulo"_L1);
    p.partidaId = partida(o);
    p.ubicacion = texto(o, "ubicacion"_L1);
    p.fecha = texto(o, "fecha"_L1);
    p.responsable = texto(o, "responsable"_L1);
    p.ito = texto(o, "ito"_L1);
    p.observaciones = texto(o, "observaciones"_L1);
    p.items = leerLista<ItemProtocolo>(o, "items"_L1, leerItem);
    p.extra = json::sinClaves(o, {"id"_L1, "codigo"_L1, "titulo"_L1, "partidaId"_L1, "ubicacion"_L1,
                                  "fecha"_L1, "responsable"_L1, "ito"_L1, "observaciones"_L1,
                                  "items"_L1});
    return p;
}
QJsonObject escribir(const Protocolo &p)
{
    return con(p.extra,
               {{"id"_L1, p.id},
                {"codigo"_L1, p.codigo},
                {"titulo"_L1, p.titulo},
                {"partidaId"_L1, partidaJson(p.partidaId)},
                {"ubicacion"_L1, p.ubicacion},
                {"fecha"_L1, p.fecha},
                {"responsable"_L1, p.responsable},
                {"ito"_L1, p.ito},
                {"observaciones"_L1, p.observaciones},
                {"items"_L1, escribirLista(p.items, [](const auto &x) { return escribir(x); })}});
}

Procedimiento leerProcedimiento(const QJsonObject &o)
{
    return {texto(o, "id"_L1),
            texto(o, "codigo"_L1),
            texto(o, "titulo"_L1),
            texto(o, "objetivo"_L1),
            texto(o, "alcance"_L1),
            texto(o, "desarrollo"_L1),
            texto(o, "controles"_L1),
            texto(o, "registros"_L1),
            json::sinClaves(o, {"id"_L1, "codigo"_L1, "titulo"_L1, "objetivo"_L1, "alcance"_L1,
                                "desarrollo"_L1, "controles"_L1, "registros"_L1})};
}
QJsonObject escribir(const Procedimiento &p)
{
    return con(p.extra, {{"id"_L1, p.id},
                         {"codigo"_L1, p.codigo},
                         {"titulo"_L1, p.titulo},
                         {"objetivo"_L1, p.objetivo},
                         {"alcance"_L1, p.alcance},
                         {"desarrollo"_L1, p.desarrollo},
                         {"controles"_L1, p.controles},
                         {"registros"_L1, p.registros}});
}

Evidencia leerEvidencia(const QJsonObject &o)
{
    return {texto(o, "id"_L1),
            texto(o, "img"_L1),
            texto(o, "nombre"_L1),
            texto(o, "fechaFoto"_L1),
            texto(o, "fechaHallazgo"_L1),
            texto(o, "nota"_L1),
            json::sinClaves(o, {"id"_L1, "img"_L1, "nombre"_L1, "fechaFoto"_L1, "fechaHallazgo"_L1,
                                "nota"_L1})};
}
QJsonObject escribir(const Evidencia &e)
{
    return con(e.extra, {{"id"_L1, e.id},
                         {"img"_L1, e.img},
                         {"nombre"_L1, e.nombre},
                         {"fechaFoto"_L1, e.fechaFoto},
                         {"fechaHallazgo"_L1, e.fechaHallazgo},
                         {"nota"_L1, e.nota}});
}

NoConformidad leerNc(const QJsonObject &o)
{
    NoConformidad n;
    n.id = texto(o, "id"_L1);
    n.numero = int(std::lround(numero(o, "numero"_L1, 0)));
    n.fecha = texto(o, "fecha"_L1);
    n.partidaId = partida(o);
    n.descripcion = texto(o, "descripcion"_L1);
    n.origen = texto(o, "origen"_L1);
    n.causa = texto(o, "causa"_L1);
    n.accion = texto(o, "accion"_L1);
    n.responsable = texto(o, "responsable"_L1);
    n.estado = valorDe(kEstadosNc, textoEnum(o, "estado"_L1));
    n.fechaCierre = texto(o, "fechaCierre"_L1);
    n.evidencias = leerLista<Evidencia>(o, "evidencias"_L1, leerEvidencia);
    n.extra
        = json::sinClaves(o, {"id"_L1, "numero"_L1, "fecha"_L1, "partidaId"_L1, "descripcion"_L1,
                              "origen"_L1, "causa"_L1, "accion"_L1, "responsable"_L1, "estado"_L1,
                              "fechaCierre"_L1, "evidencias"_L1});
    return n;
}
// `evidencias`: el arreglo ya escrito de sus fotos, si se tiene (no se vuelve a escribir).
QJsonObject escribir(const NoConformidad &n, const std::optional<QJsonValue> &evidencias = {})
{
    return con(n.extra, {{"id"_L1, n.id},
                         {"numero"_L1, n.numero},
                         {"fecha"_L1, n.fecha},
                         {"partidaId"_L1, partidaJson(n.partidaId)},
                         {"descripcion"_L1, n.descripcion},
                         {"origen"_L1, n.origen},
                         {"causa"_L1, n.causa},
                         {"accion"_L1, n.accion},
                         {"responsable"_L1, n.responsable},
                         {"estado"_L1, aTexto(n.estado)},
                         {"fechaCierre"_L1, n.fechaCierre},
                         {"evidencias"_L1,
                          evidencias ? *evidencias
                                     : QJsonValue(escribirLista(n.evidencias, [](const auto &x) {
                                           return escribir(x);
                                       }))}});
}

Riesgo leerRiesgo(const QJsonObject &o)
{
    Riesgo r;
    r.id = texto(o, "id"_L1);
    r.codigo = texto(o, "codigo"_L1);
    r.proceso = texto(o, "proceso"_L1);
    r.partidaId = partida(o);
    r.descripcion = texto(o, "descripcion"_L1);
    r.tipo = valorDe(kTiposRiesgo, textoEnum(o, "tipo"_L1));
    r.probabilidad = numero(o, "probabilidad"_L1, 3);
    r.impacto = numero(o, "impacto"_L1, 3);
    r.accion = valorDe(kAcciones, textoEnum(o, "accion"_L1));
    r.controles = texto(o, "controles"_L1);
    r.responsable = texto(o, "responsable"_L1);
    r.plazo = texto(o, "plazo"_L1);
    r.probResidual = numero(o, "probResidual"_L1, 2);
    r.impactoResidual = numero(o, "impactoResidual"_L1, 2);
    r.estado = valorDe(kEstadosRiesgo, textoEnum(o, "estado"_L1));
    r.extra = json::sinClaves(o, {"id"_L1, "codigo"_L1, "proceso"_L1, "partidaId"_L1,
                                  "descripcion"_L1, "tipo"_L1, "probabilidad"_L1, "impacto"_L1,
                                  "accion"_L1, "controles"_L1, "responsable"_L1, "plazo"_L1,
                                  "probResidual"_L1, "impactoResidual"_L1, "estado"_L1});
    return r;
}
QJsonObject escribir(const Riesgo &r)
{
    return con(r.extra, {{"id"_L1, r.id},
                         {"codigo"_L1, r.codigo},
                         {"proceso"_L1, r.proceso},
                         {"partidaId"_L1, partidaJson(r.partidaId)},
                         {"descripcion"_L1, r.descripcion},
                         {"tipo"_L1, aTexto(r.tipo)},
                         {"probabilidad"_L1, r.probabilidad},
                         {"impacto"_L1, r.impacto},
                         {"accion"_L1, aTexto(r.accion)},
                         {"controles"_L1, r.controles},
                         {"responsable"_L1, r.responsable},
                         {"plazo"_L1, r.plazo},
                         {"probResidual"_L1, r.probResidual},
                         {"impactoResidual"_L1, r.impactoResidual},
                         {"estado"_L1, aTexto(r.estado)}});
}

ObjetivoCalidad leerObjetivo(const QJsonObject &o)
{
    ObjetivoCalidad x;
    x.id = texto(o, "id"_L1);
    x.objetivo = texto(o, "objetivo"_L1);
    x.indicador = texto(o, "indicador"_L1);
    x.meta = numero(o, "meta"_L1, 100);
    x.actual = numero(o, "actual"_L1, 0);
    x.unidad = texto(o, "unidad"_L1, u"%"_s);
    x.responsable = texto(o, "responsable"_L1);
    x.plazo = texto(o, "plazo"_L1);
    x.estado = valorDe(kEstadosObjetivo, textoEnum(o, "estado"_L1));
    x.extra = json::sinClaves(o, {"id"_L1, "objetivo"_L1, "indicador"_L1, "meta"_L1, "actual"_L1,
                                  "unidad"_L1, "responsable"_L1, "plazo"_L1, "estado"_L1});
    return x;
}
QJsonObject escribir(const ObjetivoCalidad &x)
{
    return con(x.extra, {{"id"_L1, x.id},
                         {"objetivo"_L1, x.objetivo},
                         {"indicador"_L1, x.indicador},
                         {"meta"_L1, x.meta},
                         {"actual"_L1, x.actual},
                         {"unidad"_L1, x.unidad},
                         {"responsable"_L1, x.responsable},
                         {"plazo"_L1, x.plazo},
                         {"estado"_L1, aTexto(x.estado)}});
}

} // namespace

QString aTexto(EstadoPac v)
{
    return filaDe(kEstadosPac, v).texto;
}
QString aTexto(TipoPunto v)
{
    return filaDe(kTiposPunto, v).texto;
}
QString aTexto(ResultadoItem v)
{
    return filaDe(kResultados, v).texto;
}
QString aTexto(EstadoNc v)
{
    return filaDe(kEstadosNc, v).texto;
}
QString aTexto(TipoRiesgo v)
{
    return filaDe(kTiposRiesgo, v).texto;
}
QString aTexto(AccionRiesgo v)
{
    return filaDe(kAcciones, v).texto;
}
QString aTexto(EstadoRiesgo v)
{
    return filaDe(kEstadosRiesgo, v).texto;
}
QString aTexto(EstadoObjetivo v)
{
    return filaDe(kEstadosObjetivo, v).texto;
}
QString aTexto(NivelRiesgo v)
{
    return filaDe(kNiveles, v).texto;
}
QString etiqueta(EstadoPac v)
{
    return QString::fromUtf16(filaDe(kEstadosPac, v).etiqueta);
}
QString etiqueta(TipoPunto v)
{
    return QString::fromUtf16(filaDe(kTiposPunto, v).etiqueta);
}
QString etiqueta(ResultadoItem v)
{
    return QString::fromUtf16(filaDe(kResultados, v).etiqueta);
}
QString etiqueta(EstadoNc v)
{
    return QString::fromUtf16(filaDe(kEstadosNc, v).etiqueta);
}
QString etiqueta(TipoRiesgo v)
{
    return QString::fromUtf16(filaDe(kTiposRiesgo, v).etiqueta);
}
QString etiqueta(AccionRiesgo v)
{
    return QString::fromUtf16(filaDe(kAcciones, v).etiqueta);
}
QString etiqueta(EstadoRiesgo v)
{
    return QString::fromUtf16(filaDe(kEstadosRiesgo, v).etiqueta);
}
QString etiqueta(EstadoObjetivo v)
{
    return QString::fromUtf16(filaDe(kEstadosObjetivo, v).etiqueta);
}
QString etiqueta(NivelRiesgo v)
{
    return QString::fromUtf16(filaDe(kNiveles, v).etiqueta);
}

EstadoPac estadoPacDesde(const QString &t)
{
    return valorDe(kEstadosPac, t);
}
TipoPunto tipoPuntoDesde(const QString &t)
{
    for (const auto &f : kTiposPunto)
        if (t == f.texto)
            return f.valor;
    return TipoPunto::P;
}
ResultadoItem resultadoItemDesde(const QString &t)
{
    return valorDe(kResultados, t);
}
EstadoNc estadoNcDesde(const QString &t)
{
    return valorDe(kEstadosNc, t);
}
TipoRiesgo tipoRiesgoDesde(const QString &t)
{
    return valorDe(kTiposRiesgo, t);
}
AccionRiesgo accionRiesgoDesde(const QString &t)
{
    return valorDe(kAcciones, t);
}
EstadoRiesgo estadoRiesgoDesde(const QString &t)
{
    return valorDe(kEstadosRiesgo, t);
}
EstadoObjetivo estadoObjetivoDesde(const QString &t)
{
    return valorDe(kEstadosObjetivo, t);
}

QString colorEstadoPac(EstadoPac v)
{
    switch (v) {
    case EstadoPac::Borrador:
        return u"#8A8A8A"_s;
    case EstadoPac::Entrega:
        return u"#C9A227"_s;
    case EstadoPac::Aprobado:
        return u"#2E8B57"_s;
    case EstadoPac::Obra:
        return u"#0A8FB0"_s;
    }
    return u"#8A8A8A"_s;
}

QString descripcionEstadoPac(EstadoPac v)
{
    switch (v) {
    case EstadoPac::Borrador:
        return u"En preparación (aún no se entrega)."_s;
    case EstadoPac::Entrega:
        return u"Entregado a la ITO / mandante para aprobación."_s;
    case EstadoPac::Aprobado:
        return u"Aprobado — listo para usar en obra."_s;
    case EstadoPac::Obra:
        return u"En uso en terreno como versión vigente."_s;
    }
    return {};
}

QString etiquetaProbabilidad(int valor)
{
    static const QStringList k{u"Muy improbable"_s, u"Poco probable"_s, u"Posible"_s, u"Probable"_s,
                               u"Casi seguro"_s};
    return valor >= 1 && valor <= 5 ? k[valor - 1] : QString();
}

QString etiquetaImpacto(int valor)
{
    static const QStringList k{u"Insignificante"_s, u"Menor"_s, u"Moderado"_s, u"Mayor"_s,
                               u"Grave / crítico"_s};
    return valor >= 1 && valor <= 5 ? k[valor - 1] : QString();
}

RegistroCalidad RegistroCalidad::desdeJson(const QJsonObject &o)
{
    RegistroCalidad r;
    if (const auto pac = json::objetoOpcional(o, "pac"_L1))
        r.pac = leerPac(*pac);
    r.pcdc = leerLista<PuntoControl>(o, "pcdc"_L1, leerPunto);
    r.protocolos = leerLista<Protocolo>(o, "protocolos"_L1, leerProtocolo);
    r.procedimientos = leerLista<Procedimiento>(o, "procedimientos"_L1, leerProcedimiento);
    r.noConformidades = leerLista<NoConformidad>(o, "noConformidades"_L1, leerNc);
    r.riesgos = leerLista<Riesgo>(o, "riesgos"_L1, leerRiesgo);
    r.objetivos = leerLista<ObjetivoCalidad>(o, "objetivos"_L1, leerObjetivo);
    r.extra = json::sinClaves(o, {"pac"_L1, "pcdc"_L1, "protocolos"_L1, "procedimientos"_L1,
                                  "noConformidades"_L1, "riesgos"_L1, "objetivos"_L1});
    return r;
}

QJsonObject RegistroCalidad::aJson() const
{
    const auto fila = [](const auto &x) {
        return escribir(x);
    };
    return con(extra, {{"pac"_L1, escribir(pac)},
                       {"pcdc"_L1, escribirLista(pcdc, fila)},
                       {"protocolos"_L1, escribirLista(protocolos, fila)},
                       {"procedimientos"_L1, escribirLista(procedimientos, fila)},
                       {"noConformidades"_L1, escribirLista(noConformidades, fila)},
                       {"riesgos"_L1, escribirLista(riesgos, fila)},
                       {"objetivos"_L1, escribirLista(objetivos, fila)}});
}

QJsonObject aJsonReutilizando(const RegistroCalidad &nuevo, const RegistroCalidad &anterior,
                              const QJsonObject &jsonAnterior)
{
    const auto fila = [](const auto &x) {
        return escribir(x);
    };
    // Una lista que sigue compartida con la anterior no cambió: su JSON sirve tal cual.
    const auto seccion = [&](QLatin1StringView clave, const auto &lista, const auto &previa) {
        if (lista.isSharedWith(previa) && jsonAnterior.contains(clave))
            return jsonAnterior.value(clave);
        return QJsonValue(escribirLista(lista, fila));
    };
    QJsonValue ncs;
    if (nuevo.noConformidades.isSharedWith(anterior.noConformidades)
        && jsonAnterior.contains("noConformidades"_L1)) {
        ncs = jsonAnterior.value("noConformidades"_L1);
    } else {
        // Las fotos de cada NC cuya lista de evidencias no cambió se toman ya escritas.
        const QJsonArray previas = jsonAnterior.value("noConformidades"_L1).toArray();
        QHash<QString, qsizetype> indice;
        for (qsizetype i = 0; i < anterior.noConformidades.size(); ++i)
            indice.insert(anterior.noConformidades.at(i).id, i);
        QJsonArray a;
        for (const NoConformidad &n : nuevo.noConformidades) {
            std::optional<QJsonValue> fotos;
            const auto it = indice.constFind(n.id);
            if (it != indice.cend() && *it < previas.size()
                && n.evidencias.isSharedWith(anterior.noConformidades.at(*it).evidencias))
                fotos = previas.at(*it).toObject().value("evidencias"_L1);
            a.append(escribir(n, fotos));
        }
        ncs = a;
    }
    return con(nuevo.extra,
               {{"pac"_L1, nuevo.pac == anterior.pac && jsonAnterior.contains("pac"_L1)
                               ? jsonAnterior.value("pac"_L1)
                               : QJsonValue(escribir(nuevo.pac))},
                {"pcdc"_L1, seccion("pcdc"_L1, nuevo.pcdc, anterior.pcdc)},
                {"protocolos"_L1, seccion("protocolos"_L1, nuevo.protocolos, anterior.protocolos)},
                {"procedimientos"_L1,
                 seccion("procedimientos"_L1, nuevo.procedimientos, anterior.procedimientos)},
                {"noConformidades"_L1, ncs},
                {"riesgos"_L1, seccion("riesgos"_L1, nuevo.riesgos, anterior.riesgos)},
                {"objetivos"_L1, seccion("objetivos"_L1, nuevo.objetivos, anterior.objetivos)}});
}

} // namespace zarvo::quality

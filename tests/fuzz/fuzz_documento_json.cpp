// Objetivos de libFuzzer para la lectura del documento de presupuesto y del análisis de
// precio unitario. Además de no caerse, lo leído tiene que ser estable: leer → escribir →
// leer → escribir da el mismo texto las dos veces, compacto y con sangría.
//
// Se compila dos veces: con FUZZ_ANALISIS el objetivo es el análisis suelto.

#include "core/apu/analisis.h"
#include "core/budget/presupuesto.h"

#include <cstdint>

using namespace zarvo;

namespace {

#ifdef FUZZ_ANALISIS
using Registro = apu::AnalisisPrecioUnitario;
std::optional<Registro> leer(const QByteArray &t)
{
    return apu::analisisDesdeTexto(t);
}
QByteArray escribir(const Registro &r, bool compacto)
{
    return apu::analisisATexto(r, compacto);
}
#else
using Registro = budget::Presupuesto;
std::optional<Registro> leer(const QByteArray &t)
{
    return budget::presupuestoDesdeTexto(t);
}
QByteArray escribir(const Registro &r, bool compacto)
{
    return budget::presupuestoATexto(r, compacto);
}
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tam)
{
    const QByteArray entrada
        = QByteArray::fromRawData(reinterpret_cast<const char *>(datos), qsizetype(tam));
    const auto primero = leer(entrada);
    if (!primero)
        return 0;
    const QByteArray texto = escribir(*primero, true);
    const auto segundo = leer(texto);
    if (!segundo)
        __builtin_trap(); // lo que se escribió no se puede leer
    if (escribir(*segundo, true) != texto)
        __builtin_trap(); // la segunda vuelta cambió el texto
    const auto conSangria = leer(escribir(*segundo, false));
    if (!conSangria || escribir(*conSangria, true) != texto)
        __builtin_trap(); // con sangría no dice lo mismo
    return 0;
}

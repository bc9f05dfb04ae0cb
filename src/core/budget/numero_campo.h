#pragma once
// Números que escribe el usuario: la lectura a la chilena que comparten la grilla, los campos
// y la importación de planillas, qué texto acepta el campo numérico y cómo muestra un valor
// cuando no se está editando.

#include <QString>

#include <optional>

namespace zarvo::budget {

// Número escrito a la chilena, la única lectura de números que teclea el usuario (grilla,
// campos) o trae una planilla como texto. La "," es la coma decimal; los puntos son
// separadores de miles cuando cada uno va seguido de exactamente tres dígitos y el número
// no empieza con "0."; si no, un punto es el punto decimal. Lo que precede al número se
// salta ("$ 145.000") y la lectura acaba en el primer carácter que no puede continuarlo.
// Vacío, ilegible o desbordado da 0.
//   "18.500" → 18500   "1.234,5" → 1234.5   "12.75" → 12.75   "0.500" → 0.5
double leerNumeroEsCl(QStringView texto);

// Vacío, o un "-" opcional seguido de dígitos, "." y "," en cualquier mezcla.
bool textoNumeroAceptable(QStringView texto);
// El número del texto leído a la chilena (leerNumeroEsCl); bajo el mínimo da el mínimo.
double leerNumeroCampo(QStringView texto, std::optional<double> minimo = std::nullopt);
// Texto mostrado fuera de edición: el valor con "," decimal; vacío para 0 o sin valor.
QString textoCampoNumero(double valor);

} // namespace zarvo::budget

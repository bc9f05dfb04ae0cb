#pragma once
// Reglas del campo numérico: qué texto se acepta al escribir, qué número representa y
// cómo se muestra un valor cuando el campo no se está editando.

#include <QString>

#include <optional>

namespace zarvo::budget {

// Vacío, o un "-" opcional seguido de dígitos, "." y "," en cualquier mezcla.
bool textoNumeroAceptable(QStringView texto);
// El número del texto: la primera "," pasa a ser "."; se lee un decimal hasta el primer
// carácter que no puede continuarlo; vacío o ilegible da 0; bajo el mínimo da el mínimo.
double leerNumeroCampo(QStringView texto, std::optional<double> minimo = std::nullopt);
// Texto mostrado fuera de edición: el valor con "," decimal; vacío para 0 o sin valor.
QString textoCampoNumero(double valor);

} // namespace zarvo::budget

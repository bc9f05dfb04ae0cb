#pragma once
// Abridor de archivos del escritorio para el comando open_file del anfitrión.

namespace zarvo::ui {

// Instala en el anfitrión el abridor de QDesktopServices (URL de archivo local, sin
// intérprete de órdenes). Lo llama el programa gráfico al arrancar.
void instalarAbridorDelSistema();

} // namespace zarvo::ui

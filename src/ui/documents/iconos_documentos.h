#pragma once
// Íconos de los botones y tarjetas de documentos (texto, planilla, Word, casco, diana), que
// usan la vista de calidad y el centro de reportes.

namespace zarvo::ui {

void cargarIconosDocumentos();

} // namespace zarvo::ui

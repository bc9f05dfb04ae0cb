// Biblioteca de documentos (PDF, libros XLSX, procesador de texto). Los constructores de
// cada documento viven en sus propios archivos de esta carpeta.
namespace zarvo::documents {
} // namespace zarvo::documents

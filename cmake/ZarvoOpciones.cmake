# Opciones comunes a todos los objetivos del proyecto: estándar, avisos y macros de Qt.
add_library(zarvo_opciones INTERFACE)
target_compile_features(zarvo_opciones INTERFACE cxx_std_23)
target_compile_options(zarvo_opciones INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic>
    $<$<CXX_COMPILER_ID:MSVC>:/W4 /utf-8>)
target_compile_definitions(zarvo_opciones INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER)

# Agrega los fuentes de una carpeta (recursivo) a un objetivo; los nuevos archivos
# se detectan solos al compilar.
function(zarvo_fuentes objetivo carpeta)
    file(GLOB_RECURSE _fuentes CONFIGURE_DEPENDS
        "${carpeta}/*.cpp" "${carpeta}/*.h" "${carpeta}/*.qrc")
    target_sources(${objetivo} PRIVATE ${_fuentes})
endfunction()

# Instalación bajo /usr y paquete Debian con CPack:
#     cmake --build build --target package   →   build/corvana-zarvo_<versión>_<arq>.deb
# Instala zarvo, zarvo-cli, la entrada de escritorio y el ícono (SVG y PNG a los tamaños del
# tema hicolor). Las dependencias de ejecución las calcula dpkg-shlibdeps de los binarios.

include(GNUInstallDirs)

set(_id "cl.corvana.zarvo")

# El ícono se instala con el nombre de la aplicación; los PNG se dibujan al compilar desde el
# mismo SVG con un pequeño programa propio (tools/iconos), sin herramientas externas.
set(_iconos "${CMAKE_BINARY_DIR}/iconos")
set(_lados 16 24 32 48 64 128 256)
set(_pngs)
foreach(_lado IN LISTS _lados)
    list(APPEND _pngs "${_iconos}/${_lado}x${_lado}/apps/${_id}.png")
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/data/icons/zarvo.svg" "${_iconos}/${_id}.svg" COPYONLY)
add_custom_command(
    OUTPUT ${_pngs}
    COMMAND zarvo_renderizar_icono "${_iconos}/${_id}.svg" "${_iconos}" ${_lados}
    DEPENDS zarvo_renderizar_icono "${PROJECT_SOURCE_DIR}/data/icons/zarvo.svg"
    COMMENT "Dibujando el ícono del programa")
add_custom_target(zarvo_iconos ALL DEPENDS ${_pngs})

install(TARGETS zarvo zarvo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${PROJECT_SOURCE_DIR}/data/${_id}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${_iconos}/${_id}.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(_lado IN LISTS _lados)
    install(FILES "${_iconos}/${_lado}x${_lado}/apps/${_id}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_lado}x${_lado}/apps)
endforeach()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "corvana-zarvo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Corvana")
set(CPACK_PACKAGE_CONTACT "Corvana <soporte@corvana.cl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Presupuestos y gestión económica de obras")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Lo que dpkg-shlibdeps no ve: los complementos de Qt que se cargan al vuelo (ventanas,
# íconos SVG).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The Debian package of a Linux build (cpack -G DEB), made from the install
# rules; scripts/package builds it. Its dependencies come from what the
# binaries link (dpkg-shlibdeps); the Recommends are the programs our netsh
# (a DHCP client, pkexec for its polkit action) and the copyright line start,
# the icon theme the window finds its icon in, and libsmbclient, which only
# the network neighbourhood walk loads.
if(WIN32)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandel)
set(CPACK_PACKAGE_VENDOR "Zandel developers")
set(CPACK_PACKAGE_CONTACT "Zandel developers <developers@zandel.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "keep named sets of IPv4 settings and apply one to a connection")
# CPack puts the summary above this as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zandel keeps profiles: named sets of IPv4 settings, each with a connection
name, an address, a subnet mask, a default gateway and two DNS servers. It
applies a profile to a network connection, with static addresses or DHCP,
and reads the settings in force back into its window.

Its window is Korean, with English captions on other systems. It keeps its
profiles in the file ZeVA.dat in the folder it is started in. It brings its
own ipconfig and netsh in /usr/libexec/zandel.")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://${ZANDEL_WEB_ADDRESS}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "isc-dhcp-client | dhcpcd-base | udhcpc, pkexec, xdg-utils, hicolor-icon-theme, libsmbclient")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Folders as Debian has them, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

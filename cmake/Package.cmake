# The Debian package (cpack -G DEB in a build folder; scripts/package does it all): what `cmake --install`
# lays out under /usr, with the dependencies that dpkg-shlibdeps finds in the executables and the module.
set(CPACK_PACKAGE_NAME snipvault)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_VENDOR Quillmarsh)
set(CPACK_PACKAGE_CONTACT "Quillmarsh <snipvault@quillmarsh.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "notebook of programming tips")
# Lines of the description are kept under 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "Snipvault keeps code fragments, notes and pictures as a notebook of\n\
programming tips: folders per language and category, tips as plain files,\n\
shown as a tree. Text tips open in a code editor coloured by their file type,\n\
pictures in a viewer; new tips come from templates.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11/Wayland platform plugins the window needs,
# libgit2 for the history, Vectorscan for the search, and the formats of picture tips and of the scalable icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libgit2-${SNV_LIBGIT2_ABI}, libvectorscan${SNV_LIBHS_ABI}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, libqt6svg6")

# No maintainer scripts: the menu, icon and man-page caches follow through the triggers of their own packages.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DropLdconfigScripts.cmake)

include(CPack)

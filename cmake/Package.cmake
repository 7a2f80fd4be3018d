# `cpack -G DEB` in the build folder makes an installable package of the program, as Debian wants one: its
# dependencies read from what the executable links (dpkg-shlibdeps) plus the tools it starts, a stripped
# executable, the copyright file and changelog under usr/share/doc/velmora. The package test checks it with
# lintian and starts the program installed from it (scripts/test-package.sh).
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Équipe Velmora")
set(CPACK_PACKAGE_CONTACT "Équipe Velmora <equipe@velmora.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gestionnaire de tâches personnel, en français")
# The extended description, below the summary in a package manager; CPack indents it and marks the blank line.
set(CPACK_PACKAGE_DESCRIPTION "Velmora tient l'arbre de vos tâches : des sous-tâches à tous les niveaux, un
statut, une importance, des groupes, des dates de début et de fin, et pour
chaque tâche un dossier sur le disque où ranger ses fichiers. Le travail fait
se note en sessions datées, faites de points courts, que le journal permet de
relire.

Les tâches se voient en liste triable, en tableau par statut, par groupe ou
sur une frise chronologique. Velmora peut rester dans la zone de notification
et se lancer à l'ouverture de la session. Chaque utilisateur garde ses
données dans ~/.local/share/velmora, avec des sauvegardes automatiques.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What it starts rather than links: the file manager's fallback. Kept in step with scripts/install-deps.sh.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
# Files 0644 and folders 0755 whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The package made, checked and installed into a throwaway root, its program run there as an unprivileged user.
if(VELMORA_BUILD_TESTS)
  add_test(NAME package.installed COMMAND ${CMAKE_SOURCE_DIR}/scripts/test-package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package.installed PROPERTIES TIMEOUT 900)
endif()

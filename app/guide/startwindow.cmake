# The start window: the professional-mode lock, the password change and the two ways on.
target_sources(app_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CapsLock.cpp ${CMAKE_CURRENT_LIST_DIR}/CapsLock.h
    ${CMAKE_CURRENT_LIST_DIR}/GuideMainWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/GuideMainWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/GuideMainWindowForm.cpp ${CMAKE_CURRENT_LIST_DIR}/GuideMainWindowForm.h
    ${PROJECT_SOURCE_DIR}/resources/guidewindow.qrc)

# The Caps Lock warning reads the X keyboard state where the program runs on X11.
find_package(X11)
if(X11_FOUND)
    # The library's path, not the imported target: that is known only in this folder.
    target_link_libraries(app_core PRIVATE ${X11_X11_LIB})
    set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/CapsLock.cpp PROPERTIES
        COMPILE_DEFINITIONS GUIDE_HAVE_X11 SKIP_PRECOMPILE_HEADERS ON)
endif()

# Connection diagram: scene, cabinets, arrows, frame and view, host control, tip and rectangle dialog.
target_sources(quillet PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Arrow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConnectionControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConnectionDiagramScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConnectionFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConnectionGrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GraphicsTheme.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InteractiveView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModuleItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModuleItemRectInfoDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ModuleItemRectInfoDlg.ui
    ${CMAKE_CURRENT_LIST_DIR}/posTipWnd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posTipWnd.ui)
target_sources(quillet_startup PRIVATE ${CMAKE_CURRENT_LIST_DIR}/diagram.qrc)
target_include_directories(quillet PUBLIC ${CMAKE_CURRENT_LIST_DIR})

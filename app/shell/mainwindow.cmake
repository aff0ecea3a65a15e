# Main window: construction, pages and navigation, help menu, sender-card list and its rows, modes,
# hotspot and sender IP dialogs.
target_sources(app_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GroupControl.h
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowCardList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowForm.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowForm.h
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowHelpers.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindowHelpers.h
    ${CMAKE_CURRENT_LIST_DIR}/MCCusSCListItemWidget.cpp ${CMAKE_CURRENT_LIST_DIR}/MCCusSCListItemWidget.h
    ${CMAKE_CURRENT_LIST_DIR}/PageLinks.cpp ${CMAKE_CURRENT_LIST_DIR}/PageLinks.h
    ${CMAKE_CURRENT_LIST_DIR}/SetHotspotDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/SetHotspotDlg.h
    ${CMAKE_CURRENT_LIST_DIR}/SetSingleSenderIpDlg.cpp ${CMAKE_CURRENT_LIST_DIR}/SetSingleSenderIpDlg.h
    ${CMAKE_CURRENT_LIST_DIR}/ShellPages.h
    ${CMAKE_CURRENT_LIST_DIR}/StartWindow.h)

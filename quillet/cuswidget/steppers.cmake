# Wheel steppers, drag-and-drop list, tool box, toasts, animated header, port chooser and the
# file-upgrade cell.
target_sources(quillet PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/WheelStep.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WheelAnimationButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WheelButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MCCusListWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EToolBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Message.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimationHeaderView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SelectPortAndReceiverForm.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SelectPortAndReceiverForm.ui
    ${CMAKE_CURRENT_LIST_DIR}/IFileUpgradeManger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MCCusFileUpgradeWidgetPrivate.h
    ${CMAKE_CURRENT_LIST_DIR}/MCCusFileUpgradeWidget.cpp)

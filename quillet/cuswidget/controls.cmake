# Small controls: switch, validated text browser, IPv4 editor, time-range box, styled buttons and
# bars, slider binding, spin-box delegate, pagination.
target_sources(quillet PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MovieWhileShown.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SelectionControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MCCusSwitchButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QRegExpTextBrowser.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QIPLineEdit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimeRangeSelectDlg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimeRangeSelectBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpinBoxDelegate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BindingSliderAndSpinBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QSSPropertyBtn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StyledPushButtons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HasErrorProgressBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoundedMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SCListItemFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SwitchRadioButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TotalItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EachPageItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GotoPageItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Pagination.cpp)

# Split-window item and the host interfaces it and the upgrade cell call.
target_sources(quillet PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HDMISettingManger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ICorrectDataHelper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MangerFactory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MCSplitWindowItem.cpp)

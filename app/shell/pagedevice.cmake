# What device pages share for their device work: the pause of the card's background check and the
# file-upgrade manager behind the upgrade cells of the receiving-card tables.
target_sources(app_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DetectionPause.h
    ${CMAKE_CURRENT_LIST_DIR}/FileUpgradeDataDriver.cpp ${CMAKE_CURRENT_LIST_DIR}/FileUpgradeDataDriver.h)

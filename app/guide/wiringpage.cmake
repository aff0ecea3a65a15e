# The guide's wiring page.
target_sources(app_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GuideConnection.cpp ${CMAKE_CURRENT_LIST_DIR}/GuideConnection.h
    ${CMAKE_CURRENT_LIST_DIR}/GuideConnectionForm.cpp ${CMAKE_CURRENT_LIST_DIR}/GuideConnectionForm.h)

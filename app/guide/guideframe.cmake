# The guide's frame: the three pages in order, the step buttons, the restart warning.
target_sources(app_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GuideBody.cpp ${CMAKE_CURRENT_LIST_DIR}/GuideBody.h
    ${CMAKE_CURRENT_LIST_DIR}/GuideBodyForm.cpp ${CMAKE_CURRENT_LIST_DIR}/GuideBodyForm.h)

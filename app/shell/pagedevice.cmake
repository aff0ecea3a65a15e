# What device pages share: the card a page shows, a request to let a card go that the pages may
# refuse and the file dialogs.
target_sources(app_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DisconnectRequest.cpp ${CMAKE_CURRENT_LIST_DIR}/DisconnectRequest.h
    ${CMAKE_CURRENT_LIST_DIR}/FilePrompt.cpp ${CMAKE_CURRENT_LIST_DIR}/FilePrompt.h
    ${CMAKE_CURRENT_LIST_DIR}/ShownCard.cpp ${CMAKE_CURRENT_LIST_DIR}/ShownCard.h)

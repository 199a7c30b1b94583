vorndal_add_test(tst_delegates SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_delegates.cpp LIBS vorndal_widgets_extra)
vorndal_add_test(tst_titlestatusbar SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_titlestatusbar.cpp LIBS vorndal_widgets_extra)
vorndal_add_test(tst_stylesheets SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_stylesheets.cpp LIBS vorndal_widgets_extra)

vorndal_add_test(tst_delegates SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_delegates.cpp LIBS vorndal_widgets_extra)

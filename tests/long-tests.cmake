# Read by ctest after the discovered tests: the longest of them, with about how many seconds each
# takes on two cores. A build that has never run its tests has no times of its own yet, and ctest
# starts tests with a cost first (longest first) instead of in the order they were added, so that
# a long one does not run alone at the end while the other cores wait. Names not in this build
# are ignored.
set_tests_properties(IdleFramesTest.AnUndrawnFrameOfAPlayThroughLooksLikeTheOneShown PROPERTIES COST 70)
set_tests_properties(NativeThreadsTest.FourThreadsSendingForTenThousandFramesRunTheirCallsOnTheDrawingThread
                     PROPERTIES COST 20)
set_tests_properties(UserDefaultTest.AWriterKilledMidWriteLeavesTheOldOrTheNewValue PROPERTIES COST 15)
set_tests_properties(HeadlessGLContextTest.DrawingEveryFrameKeepsResidentMemoryFlat PROPERTIES COST 9)
set_tests_properties(PlayThroughTest.BrokenArtStillPlaysToThePhotoAndBackToTheSelection PROPERTIES COST 8)

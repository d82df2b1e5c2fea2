# The JNI bridge and the phone's entry points against a real Java virtual machine. They have an
# executable of their own: a process can start only one virtual machine, and this one needs the
# stand-in activity classes, compiled by javac at build time, on its class path. Built only
# where a JDK with javac is installed. Included from tests/CMakeLists.txt after the platform
# suite is defined; tests/runtime/phone is kept out of the runtime suite there.

set(PLATFORM_JNI_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/jni/JavaMachine.cpp
                              ${CMAKE_CURRENT_LIST_DIR}/jni/JniActivityHostTest.cpp)
set(PHONE_JNI_TEST_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../runtime/phone/PhoneEntryPointsTest.cpp)

# The ordinary platform suite picks up every source under tests/platform; this one is not its.
if(TARGET platform_tests)
  get_target_property(platform_test_sources platform_tests SOURCES)
  list(REMOVE_ITEM platform_test_sources ${PLATFORM_JNI_TEST_SOURCES})
  set_property(TARGET platform_tests PROPERTY SOURCES ${platform_test_sources})
endif()

find_package(JNI QUIET)
find_package(Java QUIET COMPONENTS Development)

if(JNI_FOUND AND JAVA_JVM_LIBRARY AND Java_JAVAC_EXECUTABLE AND TARGET mirumoko_phone)
  set(PLATFORM_JNI_JAVA_DIR ${CMAKE_CURRENT_LIST_DIR}/java)
  set(PLATFORM_JNI_JAVA_SOURCES ${PLATFORM_JNI_JAVA_DIR}/jp/zuvelka/mizolo/Mizolo.java
                                ${PLATFORM_JNI_JAVA_DIR}/jp/zuvelka/mizolo/MizoloRenderer.java
                                ${PLATFORM_JNI_JAVA_DIR}/jp/zuvelka/mizolo/MizoloWithoutMethods.java)
  set(PLATFORM_JNI_CLASS_DIR ${CMAKE_CURRENT_BINARY_DIR}/platform-jni-classes)
  set(PLATFORM_JNI_CLASSES ${PLATFORM_JNI_CLASS_DIR}/jp/zuvelka/mizolo/Mizolo.class
                           ${PLATFORM_JNI_CLASS_DIR}/jp/zuvelka/mizolo/MizoloRenderer.class
                           ${PLATFORM_JNI_CLASS_DIR}/jp/zuvelka/mizolo/MizoloWithoutMethods.class)
  # An old class file format, so that any newer virtual machine the JNI search finds runs it.
  add_custom_command(OUTPUT ${PLATFORM_JNI_CLASSES}
                     COMMAND ${Java_JAVAC_EXECUTABLE} --release 11 -d ${PLATFORM_JNI_CLASS_DIR}
                             ${PLATFORM_JNI_JAVA_SOURCES}
                     DEPENDS ${PLATFORM_JNI_JAVA_SOURCES}
                     COMMENT "Compiling the stand-in Java activity" VERBATIM)
  add_custom_target(platform_jni_classes DEPENDS ${PLATFORM_JNI_CLASSES})

  add_executable(platform_jni_tests ${PLATFORM_JNI_TEST_SOURCES} ${PHONE_JNI_TEST_SOURCES})
  # The phone start plays the packed content.
  add_dependencies(platform_jni_tests platform_jni_classes resources)
  # libjvm.so lives in the JDK's own folder, which the loader does not search by itself.
  get_filename_component(PLATFORM_JNI_JVM_DIR ${JAVA_JVM_LIBRARY} DIRECTORY)
  target_link_libraries(platform_jni_tests PRIVATE mirumoko_phone mirumoko_engine_test_support
                        ${JAVA_JVM_LIBRARY} GTest::gtest mirumoko_warnings)
  target_compile_definitions(platform_jni_tests
                             PRIVATE MIRUMOKO_JNI_CLASS_PATH="${PLATFORM_JNI_CLASS_DIR}"
                                     MIRUMOKO_RESOURCES_DIR="${MIRUMOKO_RESOURCES_DIR}")
  # The core is linked into the program instead of loaded from libmirumoko.so: its entry points
  # are exported so that the virtual machine finds them by their JNI names, as it does in the
  # library on the phone.
  set_target_properties(platform_jni_tests PROPERTIES BUILD_RPATH ${PLATFORM_JNI_JVM_DIR}
                                                      ENABLE_EXPORTS ON)
  add_test(NAME platform_jni_tests COMMAND platform_jni_tests)
else()
  message(STATUS "JNI or javac not found: the JNI bridge and phone test is not built")
endif()

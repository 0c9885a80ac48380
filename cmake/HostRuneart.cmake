# In a cross build the art generator must run on the build machine: it is built there with the
# build machine's compiler and Qt, or taken ready-made from OMENDAY_HOST_RUNEART.
set(OMENDAY_HOST_RUNEART "" CACHE FILEPATH
    "The art generator built for the build machine; built here when empty")

if(OMENDAY_HOST_RUNEART)
  set(OMENDAY_RUNEART_COMMAND ${OMENDAY_HOST_RUNEART})
  set(OMENDAY_RUNEART_DEPENDS ${OMENDAY_HOST_RUNEART})
else()
  include(ExternalProject)
  set(host_dir ${PROJECT_BINARY_DIR}/runeart-host)
  set(OMENDAY_RUNEART_COMMAND ${host_dir}/runeart/runeart)
  # None of the cross build's settings may reach it: the build machine's own compiler and Qt.
  ExternalProject_Add(runeart_host
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/runeart/host
    BINARY_DIR ${host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    # Its own build decides what is out of date, so an edit of the generator redraws the art.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${OMENDAY_RUNEART_COMMAND}
    USES_TERMINAL_BUILD ON)
  set(OMENDAY_RUNEART_DEPENDS runeart_host ${OMENDAY_RUNEART_COMMAND})
endif()

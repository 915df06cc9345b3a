cmake_minimum_required(VERSION 3.25)
# Fails when a library's file includes a header of a library above it. Run by CTest as
#   cmake -DSOURCE_DIR=<project folder> -P cmake/CheckLayers.cmake
#
# The layers, lowest first. A library may include its own headers and those of the libraries it
# names after the colon; nothing else of the project (neither a higher library nor tests/ or app/).
set(layers
  "engine:"
  "engine/ui:engine"
  "engine/audio:engine"
  "engine/render:engine engine/ui engine/audio"
  "services:engine"
  "core:engine engine/ui engine/audio services"
  "shell:engine engine/ui engine/audio services core"
  "screens/framework:engine engine/ui engine/audio services core shell"
  "online:engine engine/ui engine/audio services core shell screens/framework"
  "game:engine engine/ui engine/audio services core shell screens/framework online"
  "screens/game:engine engine/ui engine/audio services core shell screens/framework online game"
  "actors:engine engine/ui engine/audio services core shell screens/framework"
  "tools:engine"
)

# The few includes the system itself makes across the layers, each named with its reason: file, then the
# header it may include.
set(crossings
  # The framework's pause popup hides itself when a rewarded video closes; the advert manager's events
  # are defined in its header, so nothing of the online services is linked below them.
  "screens/framework/popups/UIPopupPause.cpp online/ads/AdManager.h"
  # The prize event's winner form asks the game's popup hub for its notices through the hub's event,
  # defined in its header, so nothing of the game is linked below it.
  "online/prize/PrizeManager.cpp game/defines/CommonUI.h"
)

set(libraries "")
foreach(layer IN LISTS layers)
  string(REGEX REPLACE ":.*" "" library "${layer}")
  list(APPEND libraries "${library}")
endforeach()

# The library a project path belongs to: the longest library folder it lies in, else its top folder.
function(library_of path out)
  set(best "")
  foreach(library IN LISTS libraries)
    string(LENGTH "${library}" length)
    string(LENGTH "${best}" best_length)
    string(FIND "${path}" "${library}/" at)
    if(at EQUAL 0 AND length GREATER best_length)
      set(best "${library}")
    endif()
  endforeach()
  if(best STREQUAL "")
    string(REGEX REPLACE "/.*" "" best "${path}")
  endif()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(project_folders "")
file(GLOB top_entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
foreach(entry IN LISTS top_entries)
  if(IS_DIRECTORY "${SOURCE_DIR}/${entry}")
    list(APPEND project_folders "${entry}")
  endif()
endforeach()

set(faults "")
foreach(layer IN LISTS layers)
  string(REGEX REPLACE ":.*" "" library "${layer}")
  string(REGEX REPLACE "^[^:]*:" "" allowed "${layer}")
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  list(APPEND allowed "${library}")
  list(JOIN allowed ", " allowed_text)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${library}/*.h" "${SOURCE_DIR}/${library}/*.cpp")
  foreach(file IN LISTS files)
    library_of("${file}" owner)
    if(NOT owner STREQUAL library)
      continue()  # a nested library's file, checked under its own layer
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" top "${header}")
      if(NOT top IN_LIST project_folders OR header STREQUAL top)
        continue()  # not one of the project's own headers
      endif()
      library_of("${header}" target)
      if(NOT target IN_LIST allowed AND NOT "${file} ${header}" IN_LIST crossings)
        list(APPEND faults "${file} includes ${header} (${library} may include only ${allowed_text})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layering:\n  ${text}")
endif()
message(STATUS "Every library includes only itself and the layers below it.")

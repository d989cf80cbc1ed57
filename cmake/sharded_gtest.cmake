# Runs a GoogleTest program through CTest in a few processes, each taking
# its share of the tests by GoogleTest's own sharding, instead of one
# process per test: a sanitized test program takes a quarter to half a
# second just to start, which over thousands of tests was most of a CI
# run. A failing shard's output names its failing tests; one test alone
# runs with the program's --gtest_filter.
#
#   add_sharded_gtest(TARGET SHARDS n [ENVIRONMENT "NAME=value" ...])
function(add_sharded_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 SHARDED "" "SHARDS" "ENVIRONMENT")
    if(NOT SHARDED_SHARDS)
        set(SHARDED_SHARDS 1)
    endif()
    math(EXPR last "${SHARDED_SHARDS} - 1")
    foreach(index RANGE ${last})
        set(name "${target}.shard_${index}_of_${SHARDED_SHARDS}")
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
        set(environment "GTEST_TOTAL_SHARDS=${SHARDED_SHARDS}" "GTEST_SHARD_INDEX=${index}" ${SHARDED_ENVIRONMENT})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    endforeach()
endfunction()

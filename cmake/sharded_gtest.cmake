# Runs a GoogleTest program through CTest in a few processes, each taking
# its share of the tests by GoogleTest's own sharding, instead of one
# process per test: a sanitized test program takes a quarter to half a
# second just to start, which over thousands of tests was most of a CI
# run. A failing shard's output names its failing tests; one test alone
# runs with the program's --gtest_filter.
#
# GoogleTest deals the tests to the shards by their place in the program,
# so that one test of minutes makes its shard minutes long. Such a test is
# named in ALONE (as Suite.test, longest first): it runs as a CTest test of
# its own, started before the shards, and the shards leave it out. One
# whose name no longer matches a test fails, rather than pass having run
# nothing.
#
#   add_sharded_gtest(TARGET SHARDS n [ENVIRONMENT "NAME=value" ...]
#                     [ALONE Suite.test ...])
function(add_sharded_gtest target)
    cmake_parse_arguments(PARSE_ARGV 1 SHARDED "" "SHARDS" "ENVIRONMENT;ALONE")
    if(NOT SHARDED_SHARDS)
        set(SHARDED_SHARDS 1)
    endif()
    list(LENGTH SHARDED_ALONE alone_count)
    # CTest starts the tests of the highest cost first: the tests alone in
    # the order given, then the shards.
    set(cost ${alone_count})
    foreach(test IN LISTS SHARDED_ALONE)
        set(name "${target}.${test}")
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 --gtest_filter=${test})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${SHARDED_ENVIRONMENT}" COST ${cost}
            FAIL_REGULAR_EXPRESSION "\\] 0 tests from 0 test suites ran")
        math(EXPR cost "${cost} - 1")
    endforeach()
    set(filter "")
    if(SHARDED_ALONE)
        list(JOIN SHARDED_ALONE ":" left_out)
        set(filter "--gtest_filter=-${left_out}")
    endif()
    math(EXPR last "${SHARDED_SHARDS} - 1")
    foreach(index RANGE ${last})
        set(name "${target}.shard_${index}_of_${SHARDED_SHARDS}")
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 ${filter})
        set(environment "GTEST_TOTAL_SHARDS=${SHARDED_SHARDS}" "GTEST_SHARD_INDEX=${index}" ${SHARDED_ENVIRONMENT})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    endforeach()
endfunction()

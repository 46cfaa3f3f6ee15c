taviro_add_test(tst_formbody SOURCES server/tst_formbody.cpp LIBS taviro_service_lib LABELS server)
add_library(taviro_apifixture STATIC server/apifixture.cpp server/apifixture.h)
target_link_libraries(taviro_apifixture PUBLIC taviro_service_lib)
taviro_add_test(tst_apiservice SOURCES server/tst_apiservice.cpp LIBS taviro_apifixture LABELS server)
taviro_add_test(tst_apiphotos SOURCES server/tst_apiphotos.cpp LIBS taviro_apifixture LABELS server)
taviro_add_test(tst_servicehttp SOURCES server/tst_servicehttp.cpp server/signedclient.cpp server/signedclient.h
                LIBS taviro_service_lib LABELS server)
add_dependencies(tst_servicehttp taviro_service_certs taviro-service)
target_compile_definitions(tst_servicehttp PRIVATE TAVIRO_SERVICE_EXE="$<TARGET_FILE:taviro-service>")
taviro_add_test(tst_multipartform SOURCES server/tst_multipartform.cpp LIBS taviro_service_lib LABELS server)
# A seeded service on free ports behind a forwarding proxy, and sign-in
# through the app's controller: the end-to-end tests' common fixture.
add_library(taviro_servicefixture STATIC support/servicefixture.cpp support/servicefixture.h
            server/forwardingproxy.cpp server/forwardingproxy.h server/answerhandler.h)
target_link_libraries(taviro_servicefixture PUBLIC taviro_service_lib taviro_core Qt::Test)
add_dependencies(taviro_servicefixture taviro_service_certs)
taviro_add_test(tst_serviceendtoend SOURCES server/tst_serviceendtoend.cpp
                LIBS taviro_servicefixture LABELS server)
add_dependencies(tst_serviceendtoend taviro_service_certs)
taviro_add_test(tst_servicemodels SOURCES server/tst_servicemodels.cpp LIBS taviro_service_lib taviro_core LABELS server)
taviro_add_test(tst_boundedserver SOURCES server/tst_boundedserver.cpp LIBS taviro_service_lib Qt::Network LABELS server)
add_dependencies(tst_boundedserver taviro_service_certs)

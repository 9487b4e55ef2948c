cmake_minimum_required(VERSION 3.16)
project(ShiftDemo LANGUAGES CXX)

find_package(Vantrel 0.1 REQUIRED)

add_executable(shift_demo main.cpp)
# Vantrel::toolkit: the C++ toolkit with the C functions (static).
target_link_libraries(shift_demo PRIVATE Vantrel::toolkit)

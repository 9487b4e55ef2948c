cmake_minimum_required(VERSION 3.16)
project(ShiftDemo LANGUAGES CXX)

find_package(Vantrel 0.1 REQUIRED)

add_executable(shift_demo main.cpp)
# Vantrel::vantrel: the C interface (shared); Vantrel::toolkit: the C++ toolkit (static).
target_link_libraries(shift_demo PRIVATE Vantrel::vantrel Vantrel::toolkit)

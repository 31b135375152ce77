# The test that stands for the tests left out when GoogleTest was not found: it fails and
# says what to install.
message(FATAL_ERROR "GoogleTest was not found when the build was configured, so the unit, end-to-end and fault tests were left out. Install it (Debian and Ubuntu: sudo apt-get install libgtest-dev, or run tools/install_test_tools.sh as root) and configure again.")

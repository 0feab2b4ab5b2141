# Prints the last line of a page set's report (how many figures were checked, how many differ and
# how many invariants fail) and where the whole report is. A difference does not fail the build:
# the pages are equivalent to the interpreter whatever the figures say.
#
#   cmake -DREPORT=<report.txt> -DNAME=<pages target> -P rc_report_summary.cmake
file(STRINGS ${REPORT} lines)
list(GET lines -1 summary)
message(NOTICE "${NAME}: ${summary}; the full report is ${REPORT}")

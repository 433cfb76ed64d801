# Builds without sanitizers are the ones that ship (scripts/package.sh packs
# the release build): harden them as Debian hardens its own packages
# (dpkg-buildflags): a stack protector, checked string and memory calls
# where the optimiser can see the sizes, and relocations made read-only
# and bound at start.
if(LP_SANITIZE STREQUAL "none" AND NOT LP_BUILD_FUZZ)
  add_compile_options(-fstack-protector-strong)
  # _FORTIFY_SOURCE works only with optimisation.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

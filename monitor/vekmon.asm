; vekmon.asm: VEKMON.COM, the resident monitor that writes the activity log.
;
; The program is one .COM file. Its first part stays resident: the hooks, the record
; buffer and its writing out, their data, the buffer and the own stack. The second part
; installs it or talks to the installed copy, and is freed when the program goes
; resident. 8086 instructions only; DOS 3.3 or later.

        cpu 8086
        org 100h

%include "dos.inc"
%include "records.inc"

BUFFER_SIZE     equ 4096
STACK_SIZE      equ 512
RESIDENT_LIMIT  equ 10240               ; bytes, PSP included

; dos: an INT 21h call that bypasses the monitor's own hook.
%macro dos 0
        pushf
        call far [cs:old_int21]
%endmacro

        jmp install

; ======================================================================================
; Resident part.
%include "data.asm"
%include "hooks.asm"
%include "logging.asm"
%include "buffer.asm"

; The log's full path, made at install, takes the place of the command tail in the PSP,
; which nothing reads once the command line is parsed: a DTA is never put there.
log_name        equ PSP_COMMAND_TAIL    ; 128 bytes, to the PSP's end

; Space that only the resident monitor uses; zero in the file, so nothing of the
; installing part lies under it.
record          times BUILT_MAX db 0    ; the record being built: no exec
; The pending exec: what complete_exec needs of it, and its record, in one block, so
; that an exec made while it is pending (a resident program's own, inside it) can put it
; aside whole, disk counters and all, in outer_exec.
exec_state:
exec_psp        dw 0                    ; the PSP that asked for the pending exec
exec_size       dw 0                    ; bytes of the pending exec record
exec_sectors    dw 0                    ; its R-sec
; Where the pending exec's INT frame lies on its caller's stack, and the return address
; in it: a call made on that stack below the frame, while the frame is still there,
; comes from inside the exec (a layer below the monitor that looks at the program file).
exec_ss         dw 0
exec_sp         dw 0
exec_return     dd 0
exec_counters_aside times DISK_COUNTER_WORDS dw 0 ; while it waits in outer_exec
exec_record     times RECORD_MAX db 0   ; the pending exec's record
EXEC_STATE_SIZE equ $ - exec_state
outer_exec      times EXEC_STATE_SIZE db 0
; The DTA of the find-first that sizes an exec's program file: used up before the
; exec's record is made in the same place.
own_dta         equ exec_record
        align 2
buffer          times BUFFER_SIZE + RESERVE_SIZE db 0
own_stack       times STACK_SIZE db 0
own_stack_top:
resident_end:

RESIDENT_PARAGRAPHS equ (resident_end - $$ + 100h + 15) / 16
%if (resident_end - $$ + 100h) > RESIDENT_LIMIT
%error "the resident part is larger than 10 KB"
%endif
%if DTA_SIZE > RECORD_MAX
%error "the exec's DTA does not fit in its record"
%endif

; ======================================================================================
; Installing part, freed once the monitor is resident.
%include "install.asm"

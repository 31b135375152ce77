; execlayr.asm: EXECLAYR.COM, a test-only resident layer below the monitor that opens
; and closes the program file of every load-and-execute (4B00h) through INT 21h before
; passing the exec on, as a virus scanner does: calls of the parent's process that come
; between the exec and the new program's first call.
        cpu 8086
%include "resident.inc"
        org 100h

        jmp main
old_int21       dd 0

hook:
        cmp ax, 4B00h
        jne .pass
        push ax
        push bx
        mov ax, 3D00h
        int 21h
        jc .passed
        mov bx, ax
        mov ah, 3Eh
        int 21h
.passed:
        pop bx
        pop ax
.pass:
        jmp far [cs:old_int21]
resident_end:

main:
        hook_int21_and_stay_resident
